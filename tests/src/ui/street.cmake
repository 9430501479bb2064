# The street chase's in-race controls and steps, and the home screen's mode picker.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/StreetControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModePickerTest.cpp
)
