// StreetBlockParts: the pieces every street block template is made of: its root with the
// start, finish and camera path points, its volumes, its traffic layouts, the breakable props
// along its pavements and the cars it holds itself.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class StreeBlock;
class StreeBlockLayoutSet;
class VehicleNormal;

// A spawn point: where, and which way it faces (degrees about y; 0 along the street).
struct SpawnPoint {
    engine::Vec3 at;
    float yaw = 0.0f;
};

// The block on root: start point at the origin, finish point length ahead, a straight camera
// path along the axis, and the street scenery with its crossings.
StreeBlock& BlockRoot(engine::GameObject& root, const std::string& id, float length,
                      const std::vector<float>& crossings, unsigned seed, bool night = false);
// A trigger volume across the street at z, tagged "Trigger", out of every ray.
engine::GameObject* StreetVolume(engine::GameObject& block, const std::string& name,
                                 engine::Vec3 at, engine::Vec3 size);
// The entrance (StreeBlockEnterTrigger) and the delete volume of a block.
void EntranceAndDelete(StreeBlock& block, float deleteAt);
// Volumes in both side streets of a crossing that remove the cars crossing the street.
void CrossingSinks(engine::GameObject& block, float crossing);
// The volume that calls in a road-block police car ahead of the getaway car.
void PoliceVolume(engine::GameObject& block, float z);
// A traffic layout, inactive until the block chooses it.
StreeBlockLayoutSet& Layout(StreeBlock& block, const std::string& name,
                            const std::vector<SpawnPoint>& small,
                            const std::vector<SpawnPoint>& big);
// Small spawn points along the block: the right lane drives with the street, the left against.
std::vector<SpawnPoint> LanePoints(std::initializer_list<float> right,
                                   std::initializer_list<float> left);
// Big spawn points in the side streets of crossings: from the left (facing +x after the
// builder's quarter turn) or the right.
std::vector<SpawnPoint> CrossingPoints(std::initializer_list<float> fromLeft,
                                       std::initializer_list<float> fromRight);
// A traffic car the block holds itself (levels 1 to 4 and the lesson).
VehicleNormal* PlaceCar(engine::GameObject& block, const engine::Prefab& car, SpawnPoint at);

// Breakable props along both pavements and a few on the kerb, drawn from the seed.
void StreetProps(engine::GameObject& block, float from, float to, unsigned seed);
// Light street furniture of the street alone: knocked away, paying nothing.
engine::Prefab BenchPropTemplate();
engine::Prefab FencePropTemplate();
