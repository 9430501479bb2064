# The analytics manager's tests.
list(APPEND GAME_SERVICES_TESTS ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManagerTest.cpp)
