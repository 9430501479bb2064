# The in-race panel and its result widget.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GamingPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceNamePlatesTest.cpp
)
