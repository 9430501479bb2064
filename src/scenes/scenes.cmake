# Scene builders beyond the registry itself.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GalleryScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GalleryShowcase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainUIScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathRaceSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceSky.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetRaceSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackRaceSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleDemoSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GhostSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSandbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScenes.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_render engine_audio engine_ui engine_physics engine_anim engine_ads engine_text)
