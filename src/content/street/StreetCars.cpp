// The street's car templates.
#include "content/street/StreetCars.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "content/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/VehicleNormal.h"
#include "race/CarDecor.h"
#include "race/CarModel.h"
#include "race/CarShadow.h"
#include "race/RaceLayers.h"
#include "race/VehicleLooks.h"

namespace {
using engine::Color;
using engine::Vec3;

// Box() lifts the collider's underside this far above the object's origin, so a car 1.3 high gets
// a box from y 0.05 to 1.35.
constexpr float kRideHeight = 0.05f;
// Must stay above one, because the spacing along the roof divides by kFirePoints - 1. An odd count
// puts one point exactly in the middle.
constexpr int kFirePoints = 7;

// One model per style, built once: every call of CarModel::build makes new materials.
const engine::Model& ModelOf(const std::string& key, const CarModelStyle& style) {
    // The key alone decides which model comes back: a later call with a known key gets the stored
    // model whatever its style says, so two different styles must not share a key. Returning a
    // reference is sound because std::map never moves its elements when others are added.
    static std::map<std::string, engine::Model> models;
    auto found = models.find(key);
    if (found == models.end()) found = models.emplace(key, CarModel::build(style)).first;
    return found->second;
}

// Takes the shape by value because it writes the collider's length and width into the style, so
// that the visible car covers the same ground as its box. The child is named "Model", and the
// road-block police find it by that name.
engine::GameObject* Model(engine::GameObject& parent, const std::string& key, CarShape shape) {
    shape.style.length = shape.size.length;
    shape.style.width = shape.size.width;
    return ModelOf(key, shape.style).instantiate("Model", &parent.transform());
}

// Turns a CarSize into engine axes: width along x, height along y, length along z. The centre sits
// half a height up, so the object's origin stays at road level.
engine::BoxCollider* Box(engine::GameObject& object, const CarSize& size) {
    auto* box = object.addComponent<engine::BoxCollider>();
    box->setSize({size.width, size.height, size.length});
    box->setCenter({0, kRideHeight + size.height * 0.5f, 0});
    return box;
}

// A hint that floats over a car heavier than the getaway car: a red weight block.
engine::GameObject* WeightTip(engine::GameObject& body, const CarSize& size) {
    // The block is 0.6 high and centred 1.2 above the car's height: over a bus 3.0 tall it spans y
    // 3.9 to 4.5.
    engine::GameObject* tip = AddChild(body, "WeightTip", {0, size.height + 1.2f, 0});
    AddPart(*tip, "Weight", engine::Primitives::box({0.8f, 0.6f, 0.8f}), {},
            Color::rgb255(220, 40, 40));
    // Starts hidden; Traffic() stores it in mWeightTip, through which the car's own code can show
    // it.
    tip->setActive(false);
    return tip;
}

// The row number is the variant, which also goes into the model keys "small0" to "small3". Sizes
// read length, width, height.
const CarShape kSmallShapes[kSmallTrafficVariants] = {
    {{3.4f, 1.5f, 1.3f},
     kSmallTrafficMass,
     CarStyle(Color::rgb255(240, 200, 40), Color::rgb255(40, 40, 40))},
    {{3.6f, 1.5f, 1.35f},
     kSmallTrafficMass,
     CarStyle(Color::rgb255(90, 150, 210), Color::rgb255(230, 230, 230))},
    {{3.5f, 1.45f, 1.3f},
     kSmallTrafficMass,
     CarStyle(Color::rgb255(200, 200, 200), Color::rgb255(60, 60, 70))},
    {{3.3f, 1.4f, 1.4f},
     kSmallTrafficMass,
     CarStyle(Color::rgb255(120, 190, 90), Color::rgb255(245, 245, 235), 0.32f)},
};

// Buses and lorries: long, tall and heavy.
struct BigLook {
    // Measures the whole vehicle, cab and cargo together. The collider and shadow use it directly,
    // and both visible parts are cut from it.
    CarSize size;
    Color body;
    Color cargo;
};
const BigLook kBigLooks[kBigTrafficVariants] = {
    {{9.0f, 2.5f, 3.0f}, Color::rgb255(210, 60, 40), Color::rgb255(235, 225, 200)},
    {{7.5f, 2.4f, 3.2f}, Color::rgb255(60, 80, 110), Color::rgb255(220, 220, 225)},
};

// The traffic car: the root drives (VehicleNormal, its body), the child "Body" carries the
// collider and the tag, so that DestoryCar removes the whole car.
void Traffic(engine::GameObject& root, float mass, const CarSize& size, float speed, bool big,
             const std::function<void(engine::GameObject&)>& look) {
    root.setTag("NormalCar");
    auto* rigid = root.addComponent<engine::RigidBody>();
    rigid->setMass(mass);
    // Collisions can push the car along but not spin it or tip it over.
    rigid->setConstraints(engine::FreezeRotation);
    engine::GameObject* body = AddChild(root, "Body");
    body->setTag("NormalCar");
    body->setLayer(RaceLayers::kCar);
    Box(*body, size);
    AddCarShadow(*body, size);
    // The callback runs here, before Traffic() returns, so the callers' lambdas may capture their
    // locals by reference.
    look(*body);
    auto* car = root.addComponent<VehicleNormal>();
    car->mRigidBody = rigid;
    car->mSpeed = speed;
    car->mIsBigVehicle = big;
    // Small cars get no tip and leave mWeightTip at its default.
    if (big) car->mWeightTip = WeightTip(*body, size);
}
}  // namespace

// Shares one model cache with the cars of this file, so a caller's keys must differ from
// "getaway", "small" and "bigcab" followed by a number, unless the style is the same.
engine::GameObject* StreetCarModel(engine::GameObject& parent, const std::string& key,
                                   CarShape shape) {
    return Model(parent, key, std::move(shape));
}

engine::BoxCollider* StreetCarBox(engine::GameObject& object, const CarSize& size) {
    return Box(object, size);
}

engine::Prefab StreetGetawayTemplate(int look) {
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 gives the last look and kVehicleLooks gives the first.
    const int chosen = ((look % kVehicleLooks) + kVehicleLooks) % kVehicleLooks;
    static std::map<int, engine::Prefab> prefabs;
    auto found = prefabs.find(chosen);
    if (found != prefabs.end()) return found->second;
    // The builder captures chosen by value because the prefab, kept in the static map, outlives
    // this call.
    engine::Prefab prefab(
        "StreetGetawayCar" + std::to_string(chosen), [chosen](engine::GameObject& root) {
            const VehicleLook& vehicle = VehicleLookOf(chosen);
            const CarSize& size = vehicle.shape.size;
            root.setTag("Player");
            root.setLayer(RaceLayers::kCar);
            // Unlike the traffic cars, the getaway car has its collider, tag and rigid body
            // together on the root.
            Box(root, size);
            AddCarShadow(root, size);
            auto* rigid = root.addComponent<engine::RigidBody>();
            rigid->setMass(vehicle.shape.mass);
            rigid->setConstraints(engine::FreezeRotation);
            engine::GameObject* model =
                Model(root, "getaway" + std::to_string(chosen), vehicle.shape);
            AddVehicleTrim(*model, vehicle);
            auto* car = root.addComponent<PlayerVehicles>();
            car->mRigidBody = rigid;
            car->mModel = model;
            // The motor is the race audio's, which every mode shares: no start-up loop here.
            car->mBreakClip = ProceduralClips::brake();
            car->mDeadClip = ProceduralClips::explosion();
            car->mHitSmallThingClip = ProceduralClips::hit();
            car->mHitVehicleClip = ProceduralClips::hit();
            const SpeedEffects speed = AddSpeedEffects(root, size);
            // The car gets the first boost effect, switched off to begin with. Without any boost,
            // mParticleSpeed keeps its default.
            if (!speed.boosts.empty()) {
                car->mParticleSpeed = speed.boosts.front();
                car->mParticleSpeed->gameObject().setActive(false);
            }
            for (int i = 0; i < kFirePoints; ++i) {
                // Spreads the points over the middle 80 percent of the length: on a car 4.0 long,
                // i = 0 gives -1.6, i = 3 gives 0 and i = 6 gives 1.6. The cast matters, as
                // whole-number division would give 0 for every point but the last.
                const float along =
                    (static_cast<float>(i) / (kFirePoints - 1) - 0.5f) * size.length * 0.8f;
                // Even points go to negative x and odd ones to positive x, so the flames zigzag
                // instead of standing in a line.
                const float across = (i % 2 == 0 ? -0.3f : 0.3f) * size.width;
                car->mFirePointList.emplace_back(
                    AddChild(root, "FirePoint" + std::to_string(i), {across, size.height, along}));
            }
            // The headlamps' glow goes out with the car.
            engine::GameObject* glow = AddChild(root, "HeadlampGlow");
            for (float side : {-1.0f, 1.0f})
                AddPart(*glow, "Glow", engine::Primitives::box({0.35f, 0.12f, 0.05f}),
                        {side * size.width * 0.3f, 0.6f, size.length * 0.5f + 0.03f},
                        Color::rgb255(255, 250, 210));
            // Both lamps hang under this one object, so a single entry puts them out together.
            car->mDisableWhenDead.emplace_back(glow);
            engine::ParticleSystem* wreck = AddCrashFire(root, size);
            car->mActiveWhenDead.emplace_back(&wreck->gameObject());
            // A second fire, separate from the one shown at death, so that either can burn without
            // the other.
            car->mFirstHitBigCarFire = AddCrashFire(root, size);
        });
    prefabs.emplace(chosen, prefab);
    return prefab;
}

engine::Prefab StreetSmallTrafficTemplate(int variant) {
    // Wraps any number into range: 5 becomes 1, and -1 becomes 3.
    const int chosen =
        ((variant % kSmallTrafficVariants) + kSmallTrafficVariants) % kSmallTrafficVariants;
    static std::map<int, engine::Prefab> prefabs;
    auto found = prefabs.find(chosen);
    if (found != prefabs.end()) return found->second;
    engine::Prefab prefab(
        "StreetSmallTraffic" + std::to_string(chosen), [chosen](engine::GameObject& root) {
            const CarShape& shape = kSmallShapes[chosen];
            // The shape's mass and size go to the driving car, while the callback adds nothing but
            // the model under its body.
            Traffic(root, shape.mass, shape.size, 10.0f, false, [&](engine::GameObject& body) {
                Model(body, "small" + std::to_string(chosen), shape);
            });
        });
    prefabs.emplace(chosen, prefab);
    return prefab;
}

engine::Prefab StreetBigTrafficTemplate(int variant) {
    // With two variants, 3 and -1 both become 1.
    const int chosen =
        ((variant % kBigTrafficVariants) + kBigTrafficVariants) % kBigTrafficVariants;
    static std::map<int, engine::Prefab> prefabs;
    auto found = prefabs.find(chosen);
    if (found != prefabs.end()) return found->second;
    engine::Prefab prefab(
        "StreetBigTraffic" + std::to_string(chosen), [chosen](engine::GameObject& root) {
            const BigLook& look = kBigLooks[chosen];
            Traffic(root, kBigTrafficMass, look.size, kBigTrafficSpeed, true,
                    [&](engine::GameObject& body) {
                        // Model() takes the length, width and style from this shape; the vehicle's
                        // mass and collider come from the Traffic() call around it.
                        const CarShape cab{{2.4f, look.size.width, 2.2f},
                                           kBigTrafficMass,
                                           CarStyle(look.body, look.body, 0.5f)};
                        // Moves the cab from the middle to the nose: for a length of 9.0 its
                        // centre goes to z 3.3, so it spans 2.1 to 4.5.
                        Model(body, "bigcab" + std::to_string(chosen), cab)
                            ->transform()
                            .setLocalPosition({0, 0, (look.size.length - 2.4f) * 0.5f});
                        // The load fills the rest behind the cab: for a length of 9.0 it is 6.4
                        // long around z -1.2, from -4.4 to 2.0, which leaves 0.1 between it and
                        // the cab. Its floor is at y 0.5 and its top at the vehicle's full height.
                        AddPart(body, "Cargo",
                                engine::Primitives::box({look.size.width, look.size.height - 0.5f,
                                                         look.size.length - 2.6f}),
                                {0, 0.5f + (look.size.height - 0.5f) * 0.5f, -1.2f}, look.cargo);
                    });
        });
    prefabs.emplace(chosen, prefab);
    return prefab;
}
