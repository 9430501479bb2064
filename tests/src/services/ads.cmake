# The ad manager, its developer panel and the ad screens.
list(APPEND GAME_SERVICES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdScreenTest.cpp
)
