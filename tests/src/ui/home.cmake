# The home screen, its settings switches and the developer money panel.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/HomePanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanelTest.cpp
)
