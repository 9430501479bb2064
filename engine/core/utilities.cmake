# Sources of the engine's small services (random, log, paths, files, text, prefs, queue).
list(APPEND ENGINE_CORE_UTILITY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Prefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadQueue.cpp
)
