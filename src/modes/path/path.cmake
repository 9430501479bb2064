# The path race.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PathCarNameConfig.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui)
