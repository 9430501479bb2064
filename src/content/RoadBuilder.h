// RoadBuilder: the road of a level, a surface swept along its race path with dashed lane lines
// and solid edges, so a player sees where the lanes are. The path's normal lies across the road
// (toward its right), so the road's cross-section follows it over crests and banks.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
class RacePath;
class RacePathComponent;
}  // namespace engine

struct RoadStyle {
    float width = 6.4f;                               // metres, edge to edge
    std::vector<float> laneLines{-1.6f, 0.0f, 1.6f};  // dashed lines, metres right of the centre
    float edgeInset = 0.25f;  // the solid edge lines, metres inside the edges
    float spacing = 1.0f;     // metres between cross-sections
    engine::Color surface = engine::Color::rgb255(62, 66, 76);
    engine::Color lines = engine::Color::rgb255(245, 245, 235);
};

// The cross-sections of a road along a path, in the path's own space, ends included.
std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style);
// Adds the road surface and its lines as children of the path's object ("Road", "RoadLines").
engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style = {});
