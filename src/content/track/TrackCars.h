// TrackCars: the track race's cars and what stands on its road: the car bodies every mover
// carries (the player's, the opponents', the traffic's), the obstacles the spawner drops ahead of
// the player, and the police cars parked at the finish line.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "race/VehicleLooks.h"

namespace engine {
class GameObject;
class GroundHeightField;
class RigidBody;
}  // namespace engine

class TrackRotationDetector;

// The layer of the road and its shoulders, where what comes loose lands.
inline constexpr int kTrackGroundLayer = 12;

// The parts of a car that rides a mover: its root (which the mover carries), its body (the
// collider and tag; frozen, so it follows the root and still meets what it touches), the model
// on the body and the ground keeper that sets the model's height and pitch.
struct TrackCarParts {
    engine::GameObject* root = nullptr;
    engine::RigidBody* body = nullptr;
    engine::GameObject* model = nullptr;
    TrackRotationDetector* keeper = nullptr;
};

// Builds the body, model and ground keeper under root; tag goes on the body ("Player",
// "NormalCar"); the keeper reads the heights of ground (the course's, from BuildTrackScenery).
TrackCarParts BuildTrackCar(engine::GameObject& root, const CarShape& shape,
                            const std::string& modelKey, const char* tag,
                            std::shared_ptr<const engine::GroundHeightField> ground);

// The player's car, the five opponents (each its own colour) and the traffic (three kinds).
inline constexpr int kTrackOpponents = 5;
inline constexpr int kTrackTrafficKinds = 3;
const CarShape& TrackPlayerShape();
const CarShape& TrackOpponentShape(int index);
const CarShape& TrackTrafficShape(int kind);

// Obstacles: a traffic cone, a barrel and a crate, light enough to be knocked away (tag
// "SmallThing", on the loose bodies' layer, which the opponents' look-ahead sees as it sees cars).
inline constexpr int kTrackObstacleKinds = 3;
void BuildTrackObstacle(engine::GameObject& root, int kind);

// A police car parked beside the finish line, tagged "Police" (a loose body): light, for the
// finish throws it.
engine::RigidBody* BuildFinishPolice(engine::GameObject& root);
