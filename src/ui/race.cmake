# The in-race widgets and the touch steering controls.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CustomSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomSliderHandle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RayCastChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RayCastItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingPanelLook.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_physics engine_render engine_input engine_anim)
