# The home screen, its settings switches, the name field, the developer money panel and the
# developer ad panel.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/HomePanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdTestScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerNameTest.cpp
)
