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

// The home panel's race-running flag (false without a home panel).
bool IsGameStart();
void SetGameStart(bool running);
// The player's car a collider belongs to (on its object or a parent), else the race's player.
TrackPlayer* PlayerOf(const engine::Collider& collider);
// The body comes loose (non-kinematic, no axis frozen) and, with a force, is blown from its
// position + offset (radius, upward modifier 1).
void Release(engine::RigidBody& body);
void Blast(engine::RigidBody& body, float force, engine::Vec3 offset, float radius);

}  // namespace TrackRace
