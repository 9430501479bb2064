# The garage: vehicle table, preview, purchase, get-money video and the player's car.
list(APPEND GAME_UI_TESTS ${CMAKE_CURRENT_LIST_DIR}/GarageTest.cpp)
