// The steps the track race's parts share: the home panel's race-running flag, the player's car a
// contact credits, and the blast that knocks a car's body loose.
#pragma once

#include "engine/core/Vector.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

class TrackPlayer;

namespace TrackRace {

// The layer of the bodies that are free to fall: the wrecks, the obstacles and the finish police.
// Only they meet the road: the cars riding movers (on RaceLayers::kCar) are frozen, so the road
// could not push them, nothing listens for their contacts with it, and testing a dozen car
// bodies against it at every step was most of a race's physics.
inline constexpr int kLooseLayer = 13;

// The home panel's race-running flag (false without a home panel).
bool IsGameStart();
void SetGameStart(bool running);
// The player's car a collider belongs to (on its object or a parent), else the race's player.
TrackPlayer* PlayerOf(const engine::Collider& collider);
// The body comes loose (non-kinematic, no axis frozen, on kLooseLayer) and, with a force, is
// blown from its position + offset (radius, upward modifier 1).
void Release(engine::RigidBody& body);
// The body rides its mover again: frozen, back on the car layer.
void Hold(engine::RigidBody& body);
void Blast(engine::RigidBody& body, float force, engine::Vec3 offset, float radius);

}  // namespace TrackRace
