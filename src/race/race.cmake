# What every race mode shares: the current race, the physics layers, the vehicle looks and car
# decorations, the crash and feedback steps, the camera rig, the hit effects and rewards, and the
# ghost of the player's best finish.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrentRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleLooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarDecor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarShadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cam_Follow.cpp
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
  ${CMAKE_CURRENT_LIST_DIR}/GhostFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GhostRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GhostCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceAudio.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_audio engine_physics engine_render engine_text engine_platform)
