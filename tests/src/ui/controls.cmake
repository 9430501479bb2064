# The touch steering controls: drag steering, the 3D slider and taps on 3D items.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ControlsTest.cpp
)
