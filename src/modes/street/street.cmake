# The street chase and the hit effects.
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HitEffectManager.cpp)
list(APPEND GAME_ENGINE_LIBRARIES engine_render)
