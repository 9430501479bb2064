# The vehicle demo's templates: its force car and scene police, its arena and the scenery a
# reset builds again.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DemoArena.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoCars.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_render engine_physics engine_anim)
