# Tables and the event bus.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConfigManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CsvTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
)
