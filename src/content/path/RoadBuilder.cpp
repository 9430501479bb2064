// RoadBuilder: cross-sections sampled along the path, swept into meshes and into the deck's
// collider.
#include "content/path/RoadBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {
using engine::Vec3;

// The sides reach a little below the deck, so they meet ground laid at the deck's foot.
constexpr float kSidesBelowDeck = 0.3f;
// Metres each deck box reaches into its neighbours, so no seam opens between them.
constexpr float kDeckOverlap = 0.05f;

engine::EndOfPathMode ModeOf(const engine::RacePath& path) {
    return path.closed() ? engine::EndOfPathMode::Loop : engine::EndOfPathMode::Stop;
}

// The road's up at a distance: square to the path's direction and to its normal across the road.
Vec3 UpAt(const engine::RacePath& path, float d) {
    const engine::EndOfPathMode mode = ModeOf(path);
    return Vec3::cross(path.directionAtDistance(d, mode), path.normalAtDistance(d, mode))
        .normalized();
}

// Both sides of the deck, hanging from the surface's edges, and its two ends, facing out.
std::shared_ptr<engine::Mesh> SidesMesh(const engine::RacePath& path, const RoadStyle& style,
                                        RoadSpan span, const std::vector<engine::StripFrame>& top) {
    const float drop = style.depth + kSidesBelowDeck;
    const float step =
        top.size() > 1 ? (span.to - span.from) / static_cast<float>(top.size() - 1) : 0.0f;
    engine::MeshBuilder merged;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<engine::StripFrame> wall;
        wall.reserve(top.size());
        for (std::size_t i = 0; i < top.size(); ++i) {
            const Vec3 up = UpAt(path, span.from + step * static_cast<float>(i));
            const Vec3 edge = top[i].position + top[i].right * (side * top[i].width * 0.5f);
            // A strip faces along its direction crossed with its right: down on the right side
            // and up on the left side both face outward.
            wall.push_back({edge - up * (drop * 0.5f), up * -side, drop});
        }
        merged.append(*engine::Primitives::strip(wall), engine::Mat4::identity());
    }
    // The ends, where the road breaks off for a jump or starts again after it.
    for (bool last : {false, true}) {
        const engine::StripFrame& f = last ? top.back() : top.front();
        const float d = last ? span.to : span.from;
        const Vec3 down = UpAt(path, d) * -drop;
        const Vec3 left = f.position - f.right * (f.width * 0.5f);
        const Vec3 right = f.position + f.right * (f.width * 0.5f);
        const Vec3 out = path.directionAtDistance(d, ModeOf(path)) * (last ? 1.0f : -1.0f);
        merged.addQuadFacing(left, right, right + down, left + down, out, engine::Color::white());
    }
    return merged.build();
}

// Both shoulders with their kerbs and guard rails, coloured per vertex.
std::shared_ptr<engine::Mesh> ShouldersMesh(const engine::RacePath& path, const RoadStyle& style,
                                            RoadSpan span,
                                            const std::vector<engine::StripFrame>& road) {
    const float step =
        road.size() > 1 ? (span.to - span.from) / static_cast<float>(road.size() - 1) : 0.0f;
    engine::MeshBuilder merged;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<engine::StripFrame> shoulder, rail;
        for (std::size_t i = 0; i < road.size(); ++i) {
            const engine::StripFrame& f = road[i];
            const Vec3 up = UpAt(path, span.from + step * static_cast<float>(i));
            const float out = f.width * 0.5f + style.shoulder;
            shoulder.push_back({f.position +
                                    f.right * (side * (f.width * 0.5f + style.shoulder * 0.5f)) -
                                    up * 0.01f,
                                f.right, style.shoulder});
            // The rail is a band standing at the outer edge, facing the road (the race camera
            // never looks at it from outside).
            rail.push_back(
                {f.position + f.right * (side * (out - 0.1f)) + up * (style.barrierHeight - 0.2f),
                 up * side, 0.32f});
        }
        merged.append(*engine::Primitives::strip(shoulder, style.shoulderColor),
                      engine::Mat4::identity());
        engine::LaneMarkingStyle kerb;
        kerb.offsets = {side * (road.front().width * 0.5f + 0.25f)};
        kerb.lineWidth = 0.5f;
        kerb.dashLength = 1.5f;
        kerb.gapLength = 1.5f;
        kerb.color = style.kerb;
        merged.append(*engine::Primitives::laneMarkings(road, kerb), engine::Mat4::identity());
        if (style.barrierHeight <= 0.0f) continue;
        merged.append(*engine::Primitives::strip(rail, style.barrier), engine::Mat4::identity());
        // Posts every few metres under the rail.
        constexpr std::size_t kPostEvery = 8;
        for (std::size_t i = 0; i < road.size(); i += kPostEvery) {
            const engine::StripFrame& f = road[i];
            const Vec3 up = UpAt(path, span.from + step * static_cast<float>(i));
            const Vec3 foot =
                f.position + f.right * (side * (f.width * 0.5f + style.shoulder - 0.1f));
            const Vec3 along = Vec3::cross(f.right, up);
            merged.append(
                *engine::Primitives::box({0.12f, style.barrierHeight, 0.12f},
                                         style.barrier * engine::Color{0.7f, 0.7f, 0.72f, 1.0f}),
                engine::Mat4::trs(foot + up * (style.barrierHeight * 0.5f),
                                  engine::Quat::lookRotation(along, up), Vec3::one()));
        }
    }
    return merged.build();
}

// Solid boxes, one per stretch of segmentLength, their tops on the surface: a car's boxes
// resting just above them cost the physics a box-box test, and a falling landing volume meets
// solid deck whatever it has fallen since the last step. On a bend each box reaches a little
// past its stretch and is widened by the bend's bulge, so the edges have no gaps.
void AddDeck(engine::GameObject& road, const engine::RacePath& path, const RoadStyle& style,
             RoadSpan span) {
    const engine::EndOfPathMode mode = ModeOf(path);
    const float length = span.to - span.from;
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / style.segmentLength)));
    engine::GameObject* deck = road.world().createObject("RoadDeck", &road.transform());
    deck->setTag("Wall");
    for (int i = 0; i < pieces; ++i) {
        const float d0 = span.from + length * static_cast<float>(i) / static_cast<float>(pieces);
        const float d1 =
            span.from + length * static_cast<float>(i + 1) / static_cast<float>(pieces);
        const Vec3 a = path.pointAtDistance(d0, mode);
        const Vec3 b = path.pointAtDistance(d1, mode);
        const float turn = std::acos(std::clamp(
            Vec3::dot(path.directionAtDistance(d0, mode), path.directionAtDistance(d1, mode)),
            -1.0f, 1.0f));
        const float overhang = style.width * 0.5f * turn * 0.5f + kDeckOverlap;
        const float dm = (d0 + d1) * 0.5f;
        const Vec3 up = UpAt(path, dm);
        // On a bend the path bulges past the chord; the box widens by that much on both sides.
        const float bulge = std::fabs(Vec3::dot(path.pointAtDistance(dm, mode) - (a + b) * 0.5f,
                                                path.normalAtDistance(dm, mode)));
        engine::GameObject* piece = road.world().createObject("Deck", &deck->transform());
        piece->setTag("Wall");
        piece->transform().setPositionAndRotation((a + b) * 0.5f,
                                                  engine::Quat::lookRotation(b - a, up));
        auto* box = piece->addComponent<engine::BoxCollider>();
        box->setSize(
            {style.width + 2.0f * bulge, style.depth, Vec3::distance(a, b) + 2.0f * overhang});
        box->setCenter({0, -style.depth * 0.5f, 0});
    }
}

// Road meshes are built in stretches of this many metres, a whole number of lane-dash periods
// so the dashes run on unbroken: the camera's view then drops the road behind and far ahead
// instead of drawing a whole level's worth each frame.
constexpr float kMeshStretch = 150.0f;

// The surface of one stretch on `holder`, with its lines, edges and sides as children.
void AddSurface(engine::GameObject& holder, const engine::RacePathComponent& path,
                const RoadStyle& style, RoadSpan span) {
    std::vector<engine::StripFrame> frames = RoadFrames(path.path(), style, span);
    engine::World& world = path.world();
    // Colours live in the materials; the meshes stay white so they are not tinted twice.
    holder.addComponent<engine::MeshRenderer>(engine::Primitives::strip(frames),
                                              engine::Material::make(style.surface));

    engine::LaneMarkingStyle dashed;
    dashed.offsets = style.laneLines;
    engine::LaneMarkingStyle edges;
    const float edge = style.width / 2.0f - style.edgeInset;
    edges.offsets = {-edge, edge};
    edges.gapLength = 0.0f;
    dashed.color = edges.color = engine::Color::white();
    auto lineMaterial = engine::Material::make(style.lines);
    engine::GameObject* lines = world.createObject("RoadLines", &holder.transform());
    lines->addComponent<engine::MeshRenderer>(engine::Primitives::laneMarkings(frames, dashed),
                                              lineMaterial);
    engine::GameObject* sides = world.createObject("RoadEdges", &holder.transform());
    sides->addComponent<engine::MeshRenderer>(engine::Primitives::laneMarkings(frames, edges),
                                              lineMaterial);
    if (style.depth > 0.0f) {
        // The sides hang from the shoulders' outer edges.
        std::vector<engine::StripFrame> outer = frames;
        for (engine::StripFrame& f : outer)
            f.width += 2.0f * style.shoulder;
        engine::GameObject* walls = world.createObject("RoadSides", &holder.transform());
        walls->addComponent<engine::MeshRenderer>(SidesMesh(path.path(), style, span, outer),
                                                  engine::Material::make(style.sides));
    }
    if (style.shoulder > 0.0f)
        world.createObject("RoadShoulders", &holder.transform())
            ->addComponent<engine::MeshRenderer>(ShouldersMesh(path.path(), style, span, frames),
                                                 nullptr);
}

}  // namespace

void ColliderQuads::add(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style) {
    return RoadFrames(path, style, {0.0f, path.length()});
}

std::vector<engine::StripFrame> RoadFrames(const engine::RacePath& path, const RoadStyle& style,
                                           RoadSpan span) {
    const float length = span.to - span.from;
    const int sections = std::max(1, static_cast<int>(length / std::max(style.spacing, 0.05f)));
    std::vector<engine::StripFrame> frames;
    frames.reserve(sections + 1);
    const engine::EndOfPathMode mode = ModeOf(path);
    for (int i = 0; i <= sections; ++i) {
        // The last section of a whole closed path lands on the first again, closing the ring.
        float d = span.from + length * static_cast<float>(i) / static_cast<float>(sections);
        frames.push_back(
            {path.pointAtDistance(d, mode), path.normalAtDistance(d, mode), style.width});
    }
    return frames;
}

engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style) {
    return BuildRoad(path, style, {0.0f, path.length()});
}

engine::GameObject* BuildRoad(engine::RacePathComponent& path, const RoadStyle& style,
                              RoadSpan span) {
    engine::World& world = path.world();
    engine::GameObject* road = world.createObject("Road", &path.transform());
    road->setTag("Wall");
    // The first stretch on the road itself, any further ones beside it as "RoadStretch".
    for (float from = span.from; from < span.to; from += kMeshStretch) {
        engine::GameObject* holder =
            from == span.from ? road : world.createObject("RoadStretch", &road->transform());
        AddSurface(*holder, path, style, {from, std::min(span.to, from + kMeshStretch)});
    }
    if (style.depth > 0.0f) AddDeck(*road, path.path(), style, span);
    return road;
}
