# The home screen's layout, the mode picker, the painter of its pictures, the settings switches,
# the developer money panel and the developer ad panel.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HomeScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ModePicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdTestScreen.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_anim engine_text engine_render)
# The garage's cards, preview stage, vehicle table and the player's car.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GarageItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageConfirmDiaolog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Garage3DView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerManager.cpp
)
