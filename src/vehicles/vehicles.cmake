# Physics car controllers, their follow camera and the volumes level designers place for them.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarControllerForce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarShield.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarHits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarMovingSimply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarTail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraMoveTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameStartTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarFrontHitTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarSideHitTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarOutOfControlTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeRotXTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreezeRotXTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoForceTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveWithVelocity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveThingTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlowMotionTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveObjectTrigger.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_physics engine_render engine_anim)
# The scene police that chase and block the force car, the big things' wrecking volume, the
# demo arena's touch steering and its reset.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PoliceCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceCar2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceCar3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceFrontTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoliceSideTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BigThingHitSomeone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoOperationB.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoSetting.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_ui)
