# The path race: the manager, the cars, lane choice, drag steering, contacts and trigger volumes.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PathAICollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathAITrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathBigCarCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarNameConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarTyreRotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarTyreTail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCrownRotation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCurrentRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathFinishCameraTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLevelInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPlayerCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPlayerTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPlayerWallTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPoliceCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPoliceTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathRaceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSelectAI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSelectPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSelectPolice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSmallCarCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSpeedProp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathSpeedUpTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathStartCameraTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathTriggerFinish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackEventTrigger.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_physics engine_paths engine_render engine_anim
                                  engine_platform engine_input engine_text)
