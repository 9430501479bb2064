# The account store, the save file and the default account.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataManagerLoader.cpp
)
