// RaceLayers: the physics layers the race cars and their volumes live on, and which of them
// meet.
#pragma once

namespace engine {
class PhysicsWorld;
}

namespace RaceLayers {
// Car bodies: what the opponents' look-ahead rays see.
inline constexpr int kCar = 8;
// Trigger volumes and effects stay out of every ray.
inline constexpr int kIgnoreRaycast = 2;
// The volumes in front of the cars: their rules look for cars and speed props only, so they
// do not meet the road and the ground, which they would otherwise touch at every step.
inline constexpr int kCarVolume = 9;

// Names the layers above and sets which of them meet.
void Configure(engine::PhysicsWorld& physics);
}  // namespace RaceLayers
