# The touch steering controls: the path and track races' drag steering, the 3D slider and taps
# on 3D items.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackSteeringTest.cpp
)
