# The analytics events and play-time milestones.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_analytics engine_input)
