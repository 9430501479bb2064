# The street chase and the hit effects.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoomTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FireWorkTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitBoxEffectTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectAddMoney.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitHydrantTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitPropTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitTrashbinTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEnterTrigger.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_physics engine_render engine_text)
