// The track race's car bodies, obstacles and finish-line police.
#include "content/track/TrackCars.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Primitives.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackRotationDetector.h"
#include "race/CarDecor.h"
#include "race/CarModel.h"
#include "race/CarShadow.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Vec3;

constexpr float kRideHeight = 0.05f;
// The probes sit this high over the body, which rides the centre line's height: over a banked
// surface up to 1.9 m above or below it they still find the road within their 5 m.
constexpr float kProbeHeight = 3.0f;
constexpr float kProbeBeyond = 0.3f;
// Obstacles are dropped at the height of the road's middle; where the road climbs across their
// spot they would start inside it, so they fall in from a little above.
constexpr float kObstacleDrop = 0.8f;
constexpr float kPoliceMass = 3.0f;
constexpr float kCarMass = 400.0f;

// Builds a model once and keeps it by key alone: another shape passed under a key already used
// gets the first one's model, so each distinct look needs its own key. The references stay valid
// as the map grows, since std::map does not move its entries.
const engine::Model& ModelOf(const std::string& key, const CarShape& shape) {
    static std::map<std::string, engine::Model> models;
    auto found = models.find(key);
    if (found == models.end()) {
        // A copy, so that the shape stays as given while its size overrides the style's length and
        // width.
        CarModelStyle style = shape.style;
        style.length = shape.size.length;
        style.width = shape.size.width;
        found = models.emplace(key, CarModel::build(style)).first;
    }
    return found->second;
}

// The object's origin is at its foot, so the centre is raised by half the height plus lift: a box
// 1.35 high with the default lift spans 0.05 to 1.4.
engine::BoxCollider* Box(engine::GameObject& object, Vec3 size, float lift = kRideHeight) {
    auto* box = object.addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter({0, lift + size.y * 0.5f, 0});
    return box;
}

const CarShape kPlayer{{4.0f, 1.9f, 1.35f},
                       kCarMass,
                       CarStyle(Color::rgb255(250, 200, 30), Color::rgb255(30, 30, 34))};
// The index ties these to the track's layout: opponent i takes shape i here and its name, speed
// and start from tables of the same size there.
const CarShape kOpponents[kTrackOpponents] = {
    {{4.0f, 1.9f, 1.35f},
     kCarMass,
     CarStyle(Color::rgb255(210, 40, 40), Color::rgb255(240, 240, 240))},
    {{4.0f, 1.9f, 1.35f},
     kCarMass,
     CarStyle(Color::rgb255(40, 90, 210), Color::rgb255(240, 240, 240))},
    {{4.1f, 1.9f, 1.3f}, kCarMass, CarStyle(Color::rgb255(30, 160, 80), Color::rgb255(20, 20, 20))},
    {{3.9f, 1.85f, 1.35f},
     kCarMass,
     CarStyle(Color::rgb255(150, 60, 190), Color::rgb255(235, 235, 235))},
    {{4.0f, 1.9f, 1.4f},
     kCarMass,
     CarStyle(Color::rgb255(250, 120, 20), Color::rgb255(30, 30, 30))},
};
// A hatchback, a van and a pick-up: slower, boxier and duller than the racers.
const CarShape kTraffic[kTrackTrafficKinds] = {
    {{3.6f, 1.7f, 1.5f}, 300.0f, CarStyle(Color::rgb255(190, 190, 180), Color::rgb255(90, 90, 95))},
    {{4.8f, 2.0f, 2.1f},
     600.0f,
     CarStyle(Color::rgb255(235, 235, 230), Color::rgb255(235, 235, 230), 0.42f)},
    {{4.6f, 1.9f, 1.6f},
     500.0f,
     CarStyle(Color::rgb255(120, 90, 60), Color::rgb255(150, 130, 100), 0.44f)},
};
}  // namespace

// The collider, tag and rigid body go on a child, which leaves the root to the mover and lets the
// body shift across the road beneath it. The model, probes and shadow are attached to the body,
// not to the root.
TrackCarParts BuildTrackCar(engine::GameObject& root, const CarShape& shape,
                            const std::string& modelKey, const char* tag,
                            std::shared_ptr<const engine::GroundHeightField> ground) {
    TrackCarParts parts;
    parts.root = &root;
    engine::GameObject* body = AddChild(root, "Body");
    body->setTag(tag);
    body->setLayer(RaceLayers::kCar);
    Box(*body, {shape.size.width, shape.size.height, shape.size.length});
    AddCarShadow(*body, shape.size);
    parts.body = body->addComponent<engine::RigidBody>();
    parts.body->setMass(shape.mass);
    parts.body->setConstraints(engine::FreezeAll);
    parts.model = ModelOf(modelKey, shape).instantiate("Model", &body->transform());
    // Just beyond the car's nose and tail: the pitch is the slope between them.
    const float half = shape.size.length * 0.5f + kProbeBeyond;
    // The keeper is handed the model rather than the body, so the pitch it sets does not tilt the
    // collider. A 4 m car has its probes 2.3 m before and behind its middle.
    auto* keeper = body->addComponent<TrackRotationDetector>();
    keeper->mFrontFront = AddChild(*body, "ProbeFront", {0, kProbeHeight, half});
    keeper->mFrontBack = AddChild(*body, "ProbeBack", {0, kProbeHeight, -half});
    keeper->mGround = std::move(ground);
    keeper->mCar = parts.model;
    parts.keeper = keeper;
    return parts;
}

const CarShape& TrackPlayerShape() {
    return kPlayer;
}

const CarShape& TrackOpponentShape(int index) {
    // In C++ % keeps the sign, so the second modulo brings negatives into range: -1 becomes -1 + 5
    // = 4, while 7 becomes 2.
    return kOpponents[((index % kTrackOpponents) + kTrackOpponents) % kTrackOpponents];
}

const CarShape& TrackTrafficShape(int kind) {
    return kTraffic[((kind % kTrackTrafficKinds) + kTrackTrafficKinds) % kTrackTrafficKinds];
}

void BuildTrackObstacle(engine::GameObject& root, int kind) {
    // The size serves both collider and mesh. The cylinders take x as diameter and y as height, so
    // a round obstacle needs z equal to x for its box to fit.
    struct Look {
        const char* name;
        Vec3 size;
        float mass;
        Color color;
    };
    static const Look kLooks[kTrackObstacleKinds] = {
        {"Cone", {0.5f, 0.8f, 0.5f}, 4.0f, Color::rgb255(255, 110, 20)},
        {"Barrel", {0.8f, 1.1f, 0.8f}, 25.0f, Color::rgb255(40, 110, 200)},
        {"Crate", {1.2f, 1.0f, 1.2f}, 40.0f, Color::rgb255(170, 120, 60)},
    };
    const Look& look =
        kLooks[((kind % kTrackObstacleKinds) + kTrackObstacleKinds) % kTrackObstacleKinds];
    root.setName(look.name);
    root.setTag("SmallThing");
    root.setLayer(TrackRace::kLooseLayer);
    // The mesh below uses the same lift, so the two coincide: for the 0.8 high cone both span 0.8
    // to 1.6 above the root. Once it has landed upright, the root is therefore 0.8 below the
    // surface it stands on.
    Box(root, look.size, kObstacleDrop);
    root.addComponent<engine::RigidBody>()->setMass(look.mass);
    const auto mesh = kind == 0 ? engine::Primitives::cylinder(look.size.x * 0.5f, look.size.y, 8)
                      : kind == 1
                          ? engine::Primitives::cylinder(look.size.x * 0.5f, look.size.y, 10)
                          : engine::Primitives::box(look.size);
    AddPart(root, "Look", mesh, {0, kObstacleDrop + look.size.y * 0.5f, 0}, look.color);
}

// Unlike in BuildTrackCar, the collider and rigid body sit on the root and nothing is frozen, as
// no mover carries this car. The caller keeps the returned body in the finish trigger's police
// list.
engine::RigidBody* BuildFinishPolice(engine::GameObject& root) {
    const CarShape police{{4.0f, 1.8f, 1.45f},
                          kPoliceMass,
                          CarStyle(Color::rgb255(28, 40, 92), Color::rgb255(240, 242, 246))};
    root.setTag("Police");
    root.setLayer(TrackRace::kLooseLayer);
    Box(root, {police.size.width, police.size.height, police.size.length});
    auto* body = root.addComponent<engine::RigidBody>();
    body->setMass(police.mass);
    // A single key, so the police cars share one model, built on the first call.
    ModelOf("trackpolice", police).instantiate("Model", &root.transform());
    AddCarShadow(root, police.size);
    AddLightBar(root, CarRoof(police.style));
    return body;
}
