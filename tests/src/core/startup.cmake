# Start-up and scene flow, the loading bar and the audio manager.
list(APPEND GAME_CORE_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/StartUpTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManagerTest.cpp
)
