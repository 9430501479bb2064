# Scene builders beyond the registry itself.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GalleryScene.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_render engine_audio engine_ui engine_physics)
