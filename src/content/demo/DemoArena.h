// DemoArena: the vehicle demo's arena, a broad walled street for free driving: the ground and
// walls with two ramps and a jump, the volumes that slow time over the jump and take the camera
// to a viewpoint, and the scenery that a reset builds again: heavy big things crossing the
// street, breakable props and the scene police.
#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class CameraControl;
class CarControllerForce;

inline constexpr float kDemoBigThingMass = 20000.0f;  // kg, far over five cars
inline constexpr float kDemoArenaHalfWidth = 30.0f;   // metres either side of x = 0
inline constexpr float kDemoArenaStartZ = -160.0f;
inline constexpr float kDemoArenaEndZ = 260.0f;
inline constexpr float kDemoJumpZ = 40.0f;  // the top of the jump's ramp

// The ground, walls, ramps and jump under root; they stay for the whole visit.
void BuildDemoArenaGround(engine::GameObject& root);
// The slow-motion volume past the jump and the viewpoint volumes that take camera away.
void BuildDemoArenaVolumes(engine::GameObject& root, CameraControl& camera);
// What a reset builds again, working against car: the big things with the volumes that start
// them, the breakable props and the police of all three kinds.
engine::Prefab DemoArenaSceneryTemplate(CarControllerForce& car);
