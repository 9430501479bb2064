# Templates (prefab factories) of the game's objects.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioTemplates.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_audio)
