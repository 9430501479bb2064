# The in-race widgets, the touch steering controls and the street lesson.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CustomSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomSliderHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RayCastChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RayCastItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceNamePlates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceCelebration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoneyCountUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingPanelLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingRocker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingSlideOperation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipsControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeDriveHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackDragSteering.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_physics engine_render engine_input engine_anim)
