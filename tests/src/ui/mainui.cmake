# The main interface root: the end of start-up, the rewarded-video dispatch, the loading bar and
# the panels' triggers and clicks.
list(APPEND GAME_UI_TESTS ${CMAKE_CURRENT_LIST_DIR}/MainUITest.cpp)
