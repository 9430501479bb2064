# Templates (prefab factories) every mode uses: sounds, flags and the hit effects.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProceduralClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProceduralMusic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NationalFlags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HitEffectTemplates.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_audio engine_render engine_ui engine_physics)
