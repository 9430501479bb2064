# The account store, its save file and the save commands of laneclash.
list(APPEND GAME_CORE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/DataManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRecoveryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveCommandsTest.cpp
)
