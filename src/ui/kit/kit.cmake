# The interface building blocks every screen uses.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/UiKit.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_text)
