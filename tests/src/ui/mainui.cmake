# The main interface root: the end of start-up, the rewarded-video dispatch, the loading bar,
# the panels' triggers and clicks, and the pause while the game is away from the player.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/MainUITest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacePauseTest.cpp
)
