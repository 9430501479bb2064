# Start-up and scene flow, and the audio manager.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StartUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DonotDestory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManagerLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioObject.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_audio engine_text engine_ui engine_anim)
