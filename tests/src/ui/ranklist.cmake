# The end-of-race rank list and its reward.
list(APPEND GAME_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/RankListTest.cpp
)
