# The street chase: the block builder and its level table, the getaway car, traffic, the bank
# start with its lesson and finish volumes, the police and their dispatcher, the big things,
# the street camera and the street's current race.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BankCarfreezed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarEmitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DestoryCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerEnterBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerVehicles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceFrontHitPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceSideToHitPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceVehicle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResetTeachingTriger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeBlockDeleteTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeBlockEnterTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeBlockStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeBlockTeachingTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeConfigs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeCurrentRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerBigThingHitSomething.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerPoliceCreateBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerVechicleFreeRotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehicleNormal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehiclePolice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehiclePolice2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VehiclePolice3.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui engine_physics engine_render engine_anim engine_audio engine_text)
