# The track race's templates: its two courses with their ground and scenery, its cars and
# obstacles, and the layout of a race on a course.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TrackCars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackCourses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackScenery.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_render engine_physics engine_paths)
