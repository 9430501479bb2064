# The economy report: sums over the bot's recorded races, the plot writer and the report's files.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EconomyReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportWriter.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_render engine_platform)
