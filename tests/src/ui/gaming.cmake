# The in-race panel, its result widget and the arrest sequence.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GamingPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArrestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceNamePlatesTest.cpp
)
