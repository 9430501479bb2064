# Generic scene behaviours.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SmoothMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmoothRotate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateSelf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DestorySelf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideWhenStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeepEulerAngles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookAtSomthing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorGroupTrigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawArrow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawCube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawShpere.cpp
)
list(APPEND GAME_ENGINE_LIBRARIES engine_input engine_ui engine_anim engine_render)
