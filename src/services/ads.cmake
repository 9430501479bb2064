# The ad manager, its developer panel, the ad screen and the music-volume step of the video
# wait.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ADTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ADTestPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowBannerStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicVolume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdScreen.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ads engine_ui engine_anim engine_text engine_audio)
