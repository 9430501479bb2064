# Templates (prefab factories) of the game's objects.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProceduralClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NationalFlags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarDecor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCarTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLevelBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLevelScenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLevelSky.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathLevels.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_audio engine_render engine_ui engine_paths engine_physics)
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HitEffectTemplates.cpp)
