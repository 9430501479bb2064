// StreetScenery: what makes a block read as a city street: the road with its markings and
// kerbs, pavements, building fronts with windows, lamp posts, zebra crossings and side streets,
// built into a few merged meshes; and the colliders of the road and the building fronts.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

// The street's cross-section, metres from its axis (x), the same in every block.
inline constexpr float kRoadHalfWidth = 6.0f;  // the carriageway
inline constexpr float kPavementWidth = 3.5f;  // each side
inline constexpr float kBuildingLine = kRoadHalfWidth + kPavementWidth;
inline constexpr float kSideStreetWidth = 12.0f;  // a crossing's side street, along z
inline constexpr float kSideStreetReach = 30.0f;  // its ground beyond the building line

struct StreetLook {
    float length;                  // along z from the block's start
    std::vector<float> crossings;  // z of each crossing with side streets
    unsigned seed;                 // buildings' heights and colours
    bool night = false;            // darker fronts, lamps lit
};

// Adds the street under block: ground (tag "Ground"), building fronts (tag "Wall") with gaps at
// the crossings, and the merged scenery meshes.
void BuildStreetScenery(engine::GameObject& block, const StreetLook& look);
