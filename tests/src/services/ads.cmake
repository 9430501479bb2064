# The ad manager, its developer panel and the main interface's video dispatch.
list(APPEND GAME_SERVICES_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainUITest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdScreenTest.cpp
)
