# The bots that play the game through its own input, for demos and end-to-end runs.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BotHands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathAutoplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreetAutoplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoAutoplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackAutoplay.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_input engine_ui engine_render)
