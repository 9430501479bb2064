# The track race: the manager, the player's car, opponents and traffic, the finish, the hazard
# spawner, pads and the ground keeper.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TrackCarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackCurrentRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackNormalCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackNormalCarCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackOtherCarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackPathManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackPlayerOther.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackPlayerOtherCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackPlayerPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackRaceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackRotationDetector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackSmallThingCreateor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackTriggerFinish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackTriggerSpeedDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackTriggerSpeedUp.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_physics engine_paths engine_ui)
