// The courses' road, shoulders and surroundings, merged per course.
#include "content/track/TrackScenery.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/track/TrackCars.h"
#include "content/track/TrackCourses.h"
#include "engine/core/GameObject.h"
#include "engine/physics/GroundHeightField.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "race/CarDecor.h"

namespace {
using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr float kStep = 2.0f;  // metres between the road's cross-sections
// The collider's sections are longer and span the whole width in one piece (the cross-section
// is straight, banked or not): every car body resting on the road meets a few triangles, not a
// dozen, at every physics step.
constexpr float kColliderStep = 6.0f;
constexpr int kColliderPieceSections = 16;

// The cross-section's edges, metres from the centre: shoulder, kerb, road, kerb, shoulder.
const float kEdges[] = {
    -kRoadHalfWidth - kShoulder, -kRoadHalfWidth - 0.8f,    -kRoadHalfWidth, kRoadHalfWidth,
    kRoadHalfWidth + 0.8f,       kRoadHalfWidth + kShoulder};
constexpr int kBands = 5;

Color BandColor(const TrackCourse& course, int band, int section) {
    const bool red = (section / 2) % 2 == 0;
    switch (band) {
        case 0:
        case 4:
            return course.stadium ? Color::rgb255(70, 140, 60) : Color::rgb255(120, 110, 90);
        case 1:
        case 3:
            return red ? Color::rgb255(210, 40, 40) : Color::rgb255(240, 240, 240);
        default:
            return course.stadium ? Color::rgb255(70, 72, 78) : Color::rgb255(82, 80, 78);
    }
}

// The road surface, one quad per band and section.
void Road(const TrackCourse& course, engine::MeshBuilder& look) {
    std::vector<Vec3> vertices;
    const int sections = static_cast<int>(course.length() / kStep);
    for (int s = 0; s <= sections; ++s) {
        const float m = static_cast<float>(s) * kStep;
        for (float edge : kEdges)
            vertices.push_back(course.surfaceAt(m, edge));
    }
    constexpr int kRow = kBands + 1;
    for (int s = 0; s < sections; ++s) {
        for (int b = 0; b < kBands; ++b) {
            const int a = s * kRow + b;
            const int c = (s + 1) * kRow + b;
            // Seen from above: a (left, near), c (left, far), c + 1, a + 1.
            look.addQuadFacing(vertices[a], vertices[c], vertices[c + 1], vertices[a + 1],
                               Vec3::up(), BandColor(course, b, s));
        }
        // Dashes down the middle.
        if (s % 4 < 2) {
            const float m = static_cast<float>(s) * kStep;
            const Vec3 lift{0, 0.02f, 0};
            look.addQuadFacing(
                course.surfaceAt(m, -0.15f) + lift, course.surfaceAt(m + kStep, -0.15f) + lift,
                course.surfaceAt(m + kStep, 0.15f) + lift, course.surfaceAt(m, 0.15f) + lift,
                Vec3::up(), Color::rgb255(240, 240, 230));
        }
    }
}

// The ground that carries what comes loose and whose heights the cars' ground keepers read, in
// pieces of a few sections, each its own collider: a wreck on the road then meets the one or two
// pieces around it through the broadphase, where one mesh for the whole course had it walk a tree
// of the whole road every step.
std::vector<const engine::MeshCollider*> Ground(engine::GameObject& track,
                                                const TrackCourse& course) {
    std::vector<const engine::MeshCollider*> pieces;
    const int sections = static_cast<int>(std::ceil(course.length() / kColliderStep));
    for (int first = 0; first < sections; first += kColliderPieceSections) {
        const int last = std::min(first + kColliderPieceSections, sections);
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        for (int s = first; s <= last; ++s) {
            const float m = std::min(static_cast<float>(s) * kColliderStep, course.length());
            vertices.push_back(course.surfaceAt(m, kEdges[0]));
            vertices.push_back(course.surfaceAt(m, kEdges[kBands]));
        }
        for (int s = 0; s < last - first; ++s) {
            const int a = 2 * s;
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        engine::GameObject* ground = AddChild(track, "Ground");
        ground->setTag("Ground");
        ground->setLayer(kTrackGroundLayer);
        auto* collider = ground->addComponent<engine::MeshCollider>();
        collider->setMesh(std::move(vertices), std::move(triangles));
        pieces.push_back(collider);
    }
    return pieces;
}

Color Shade(Color c, float by) {
    return c * Color{by, by, by, 1.0f};
}

Mat4 At(Vec3 p, float yawDegrees = 0.0f) {
    return Mat4::trs(p, Quat::euler(0, yawDegrees, 0), Vec3::one());
}

float YawOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

// Grandstands behind the outer barrier, the barrier itself and the infield's grass.
void Stadium(const TrackCourse& course, engine::MeshBuilder& b, std::mt19937& random) {
    const float lap = course.length();
    for (float m = 0; m < lap; m += 6.0f) {
        const Vec3 f = course.forwardAt(m);
        const float yaw = YawOf(f);
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 at = course.surfaceAt(m, side * (kRoadHalfWidth + kShoulder));
            b.append(*engine::Primitives::box({0.4f, 1.1f, 6.0f}, Color::rgb255(230, 230, 235)),
                     At(at + Vec3{0, 0.55f, 0}, yaw));
        }
    }
    // The stands follow the outside of the oval (its left, for the oval turns right).
    const Color seats[] = {Color::rgb255(200, 60, 50), Color::rgb255(40, 90, 180),
                           Color::rgb255(240, 200, 40)};
    for (float m = 10; m < lap; m += 24.0f) {
        const Vec3 f = course.forwardAt(m);
        const Vec3 out = course.rightAt(m) * -1.0f;
        const float yaw = YawOf(f);
        const Color seat = seats[std::uniform_int_distribution<int>(0, 2)(random)];
        for (int row = 0; row < 5; ++row) {
            const float away = kRoadHalfWidth + kShoulder + 4.0f + static_cast<float>(row) * 2.5f;
            const Vec3 at = course.pointAt(m) + out * away;
            b.append(*engine::Primitives::box({2.4f, 1.5f + row * 1.5f, 22.0f}, seat),
                     At(at + Vec3{0, (1.5f + row * 1.5f) * 0.5f, 0}, yaw));
        }
        b.append(
            *engine::Primitives::box({1.0f, 12.0f, 22.0f}, Color::rgb255(150, 150, 160)),
            At(course.pointAt(m) + out * (kRoadHalfWidth + kShoulder + 16.0f) + Vec3{0, 6.0f, 0},
               yaw));
    }
    // The infield: grass inside the oval, below the road.
    b.append(*engine::Primitives::box({120.0f, 0.1f, 260.0f}, Color::rgb255(60, 130, 55)),
             At(course.pointAt(0) + Vec3{-70.0f, -0.3f, 0.0f}));
}

// Rock faces on the inside of the climb, pines down the slope on the other side.
void Mountain(const TrackCourse& course, engine::MeshBuilder& b, std::mt19937& random) {
    auto draw = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const float length = course.length();
    for (float m = 0; m < length; m += 8.0f) {
        const float yaw = YawOf(course.forwardAt(m));
        const float side = (static_cast<int>(m / 160.0f) % 2 == 0) ? -1.0f : 1.0f;
        const Vec3 rockAt = course.surfaceAt(m, side * (kRoadHalfWidth + kShoulder + 3.0f));
        const float h = draw(6, 18);
        b.append(*engine::Primitives::box({draw(5, 9), h, 9.0f},
                                          Shade(Color::rgb255(110, 100, 92), draw(0.8f, 1.1f))),
                 At(rockAt + Vec3{0, h * 0.5f - 1.0f, 0}, yaw + draw(-10, 10)));
        const Vec3 pineAt = course.surfaceAt(m, -side * (kRoadHalfWidth + kShoulder + draw(3, 14)));
        const float tall = draw(5, 10);
        b.append(*engine::Primitives::cylinder(0.25f, tall * 0.4f, 6, Color::rgb255(90, 60, 40)),
                 At(pineAt + Vec3{0, tall * 0.2f - 2.0f, 0}));
        b.append(*engine::Primitives::cylinder(1.6f, tall, 7, Color::rgb255(40, 90, 50)),
                 At(pineAt + Vec3{0, tall * 0.4f + tall * 0.5f - 2.0f, 0}));
    }
    // Far peaks to close the view.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) / 14.0f * 6.2831853f;
        const float h = draw(80, 160);
        b.append(*engine::Primitives::box({120.0f, h, 120.0f}, Color::rgb255(120, 125, 140)),
                 At(course.pointAt(length * 0.5f) +
                        Vec3{std::sin(a) * 700.0f, h * 0.5f - 40.0f, std::cos(a) * 700.0f},
                    draw(0, 90)));
    }
}
}  // namespace

std::shared_ptr<const engine::GroundHeightField> BuildTrackScenery(engine::GameObject& track,
                                                                   const TrackCourse& course) {
    // Built once per course: every load of the course shares its meshes and its ground's heights.
    struct Meshes {
        std::shared_ptr<engine::Mesh> road, around;
        std::shared_ptr<const engine::GroundHeightField> ground;
    };
    static std::map<std::string, Meshes> built;
    Meshes& meshes = built[course.name];
    const std::vector<const engine::MeshCollider*> ground = Ground(track, course);
    if (!meshes.ground) meshes.ground = std::make_shared<const engine::GroundHeightField>(ground);
    if (!meshes.road) {
        engine::MeshBuilder road;
        Road(course, road);
        meshes.road = road.build();
        std::mt19937 random(course.stadium ? 7u : 11u);
        engine::MeshBuilder around;
        around.setFaceVariation(0.08f, course.stadium ? 3u : 5u);
        if (course.stadium) {
            Stadium(course, around, random);
        } else {
            Mountain(course, around, random);
        }
        meshes.around = around.build();
    }
    AddChild(track, "Road")->addComponent<engine::MeshRenderer>(meshes.road, nullptr);
    AddChild(track, "Surroundings")->addComponent<engine::MeshRenderer>(meshes.around, nullptr);
    return meshes.ground;
}
