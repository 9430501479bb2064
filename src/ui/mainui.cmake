# The main interface root, the panel base, the loading panel, the panels' video steps and the
# pause while the game is away from the player.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MainUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainUI_Panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GaragePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathPlayerFail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackRankList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceEndScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacePause.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_anim engine_text engine_audio engine_platform)
