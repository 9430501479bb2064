// RoadBuilder: cross-sections sampled along the path, swept into meshes.
#include "content/RoadBuilder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Divides the length into equal steps, so the real spacing is stretched to fit: 10.5 m at a
// spacing of 1 gives 10 sections of 1.05 m and 11 frames.
std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style) {
    const float length = path.length();
    // The 0.05 floor keeps a zero or negative spacing out of the divisor, and a path shorter than
    // the spacing still gets one section, which the division by sections below relies on.
    const int sections = std::max(1, static_cast<int>(length / std::max(style.spacing, 0.05f)));
    std::vector<engine::StripFrame> frames;
    frames.reserve(sections + 1);
    const auto mode = path.closed() ? engine::EndOfPathMode::Loop : engine::EndOfPathMode::Stop;
    for (int i = 0; i <= sections; ++i) {
        // The last section of a closed path lands on the first again, closing the ring.
        float d = length * static_cast<float>(i) / static_cast<float>(sections);
        frames.push_back(
            {path.pointAtDistance(d, mode), path.normalAtDistance(d, mode), style.width});
    }
    return frames;
}

// Samples the path once and builds the surface and both sets of lines from the same frames, so
// they bend together. The frames are in the path's space, hence the parenting under its object.
engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style) {
    std::vector<engine::StripFrame> frames = RoadFrames(path.path(), style);
    engine::World& world = path.world();
    engine::GameObject* road = world.createObject("Road", &path.transform());
    road->addComponent<engine::MeshRenderer>(engine::Primitives::strip(frames, style.surface),
                                             engine::Material::make(style.surface));

    engine::LaneMarkingStyle dashed;
    dashed.offsets = style.laneLines;
    dashed.color = style.lines;
    // Gap length belongs to the whole style, so solid edges need their own style and mesh.
    engine::LaneMarkingStyle edges;
    // With the default style, 6.4 / 2 - 0.25 puts the edge lines at 2.95 m either side of the
    // centre.
    const float edge = style.width / 2.0f - style.edgeInset;
    edges.offsets = {-edge, edge};
    edges.gapLength = 0.0f;
    edges.color = style.lines;
    auto lineMaterial = engine::Material::make(style.lines);
    engine::GameObject* lines = world.createObject("RoadLines", &road->transform());
    lines->addComponent<engine::MeshRenderer>(engine::Primitives::laneMarkings(frames, dashed),
                                              lineMaterial);
    engine::GameObject* sides = world.createObject("RoadEdges", &road->transform());
    sides->addComponent<engine::MeshRenderer>(engine::Primitives::laneMarkings(frames, edges),
                                              lineMaterial);
    return road;
}
