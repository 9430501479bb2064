// RoadBuilder: the road of a level, a solid deck swept along its race path: the surface with
// dashed lane lines and solid edges, the deck's sides, and a collider tagged "Wall" that cars
// land on. The path's normal lies across the road (toward its right), so the road's
// cross-section follows it over crests and banks.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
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
    // Metres of deck under the surface. A flight falls 100 m/s, up to 3.3 m between two physics
    // steps, and the landing volume under a car is 0.3 m tall: a thinner deck could let it pass
    // through without ever touching the road.
    float depth = 3.5f;
    // The deck's collider is solid boxes this long, laid along the path.
    float segmentLength = 6.0f;
    engine::Color surface = engine::Color::rgb255(62, 66, 76);
    engine::Color lines = engine::Color::rgb255(245, 245, 235);
    engine::Color sides = engine::Color::rgb255(150, 144, 132);
    // Drawn only, with nothing to drive on: the deck and its collider keep `width`. Shoulders
    // of `shoulder` metres beyond each edge with a striped kerb along the edge, and a guard rail
    // of `barrierHeight` metres (0: none) at their outer edge.
    float shoulder = 1.2f;
    engine::Color shoulderColor = engine::Color::rgb255(120, 120, 124);
    engine::Color kerb = engine::Color::rgb255(220, 50, 50);
    float barrierHeight = 0.8f;
    engine::Color barrier = engine::Color::rgb255(214, 218, 224);
};

// Triangles for a static mesh collider, added a quad at a time (corners in order round it).
struct ColliderQuads {
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
    void add(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d);
};

// A stretch of road between two distances along the path, metres.
struct RoadSpan {
    float from = 0.0f;
    float to = 0.0f;
};

// The cross-sections of a road along a path, in the path's own space, ends included.
std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style);
std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style,
                                           RoadSpan span);
// Adds the road as a child "Road" of the path's object: the surface, tagged "Wall", with its
// lines ("RoadLines", "RoadEdges"), sides ("RoadSides"), shoulders ("RoadShoulders", their kerbs
// and guard rails) and collider ("RoadDeck", "Wall").
// The meshes come in stretches of 150 m: the first on the road itself, each further one on a
// child "RoadStretch" with lines, edges and sides of its own; the collider is one for all.
engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style = {});
// The same for a stretch of the path (a road broken by a jump is built in pieces).
engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style,
                              RoadSpan span);
