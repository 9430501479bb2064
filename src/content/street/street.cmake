# The street chase's templates: its cars and police, its blocks with their scenery, props,
# traffic layouts and hazards, the bank and its break-out.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StreetBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetBlockParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetBlocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetCars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetHazards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetPolice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetScenery.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_render engine_physics engine_anim engine_audio)
