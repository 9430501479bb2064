// The vehicle demo's force car and its scene police.
#include "content/demo/DemoCars.h"

#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "race/CarDecor.h"
#include "race/CarModel.h"
#include "race/CarShadow.h"
#include "race/RaceLayers.h"
#include "race/VehicleLooks.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/CarShield.h"
#include "vehicles/PoliceCar.h"
#include "vehicles/PoliceCar2.h"
#include "vehicles/PoliceCar3.h"
#include "vehicles/PoliceFrontTrigger.h"
#include "vehicles/PoliceSideTrigger.h"

namespace {
using engine::Color;
using engine::Vec3;

// Lifts the underside of a car's box off its origin: a box 1.4 high is centred at 0.05 + 0.7 =
// 0.75 and spans 0.05 to 1.45.
constexpr float kRideHeight = 0.05f;
constexpr int kCarLook = 2;
constexpr float kReleaseSeconds = 2.0f;  // the held-back car's way out of its side street

// Shared by the chaser and the road block. Both also use the model key "demopolice", so they must
// keep the same style: the key alone decides which model is reused.
const CarShape kPoliceShape{{4.0f, 1.6f, 1.4f},
                            kDemoPoliceMass,
                            CarStyle(Color::rgb255(28, 40, 92), Color::rgb255(240, 242, 246))};

// One model per style: every CarModel::build makes new materials. The car's shadow comes with it.
engine::GameObject* Model(engine::GameObject& parent, const std::string& key, CarShape shape) {
    // The cache lasts as long as the program, and the first style built under a key stays. A later
    // call with the same key and another style gets the first model, so each distinct look needs
    // its own key.
    static std::map<std::string, engine::Model> models;
    // The shape came in by value, so fitting its style to the collider's length and width leaves
    // the caller's shape as it was.
    shape.style.length = shape.size.length;
    shape.style.width = shape.size.width;
    auto found = models.find(key);
    if (found == models.end()) found = models.emplace(key, CarModel::build(shape.style)).first;
    // Outside the cache lookup on purpose: the model is shared by key, but each car needs its own
    // shadow under its own parent.
    AddCarShadow(parent, shape.size);
    return found->second.instantiate("Model", &parent.transform());
}

// The car's body: its box on the car layer, a rigid body that keeps upright until hit.
engine::RigidBody* Body(engine::GameObject& car, const CarShape& shape) {
    car.setLayer(RaceLayers::kCar);
    auto* box = car.addComponent<engine::BoxCollider>();
    // Cars face +z, so the length goes on z and the width on x.
    box->setSize({shape.size.width, shape.size.height, shape.size.length});
    box->setCenter({0, kRideHeight + shape.size.height * 0.5f, 0});
    auto* body = car.addComponent<engine::RigidBody>();
    body->setMass(shape.mass);
    // Blocks turning but not movement, so the car can still be driven and pushed along.
    body->setConstraints(engine::FreezeRotation);
    return body;
}

// A volume of the police car on the car-volume layer, which meets cars but not the ground.
engine::GameObject* Volume(engine::GameObject& car, const char* name, Vec3 at, Vec3 size) {
    // The volume is a child because an object has one layer: the car itself stays on kCar while
    // its volumes sit on another.
    engine::GameObject* volume = AddChild(car, name, at);
    volume->setLayer(RaceLayers::kCarVolume);
    auto* box = volume->addComponent<engine::BoxCollider>();
    box->setSize(size);
    // A trigger reports overlaps without pushing, so the volume can reach into other cars and not
    // disturb them.
    box->setTrigger(true);
    return volume;
}

// A chaser's car and its two volumes; the side volume is returned through side.
PoliceCar* ChaseCar(engine::GameObject& car, CarControllerForce& player,
                    engine::GameObject** side) {
    car.setTag("Police");
    auto* police = car.addComponent<PoliceCar>();
    police->mRigidBody = Body(car, kPoliceShape);
    Model(car, "demopolice", kPoliceShape);
    AddLightBar(car, CarRoof(kPoliceShape.style));
    const CarSize& size = kPoliceShape.size;
    // Starts just clear of the bumper. With a length of 4 the centre is at 2.0 + 0.6 = 2.6 and the
    // depth is 1, so it covers 2.1 to 3.1, or 0.1 to 1.1 ahead of the car.
    engine::GameObject* front =
        Volume(car, "FrontVolume", {0, size.height * 0.5f, size.length * 0.5f + 0.6f},
               {size.width * 0.8f, size.height * 0.6f, 1.0f});
    auto* frontRule = front->addComponent<PoliceFrontTrigger>();
    frontRule->mPoliceCar = police;
    frontRule->mCarControllerForce = &player;
    // Wide enough to find the player a lane away on either side.
    *side = Volume(car, "SideVolume", {0, size.height * 0.5f, 0},
                   {size.width + 7.0f, size.height * 0.6f, size.length + 2.0f});
    // The side volume adds 7 to the width and 2 to the length, so it reaches 3.5 past each flank
    // and 1 past each bumper. Its rule gets the same chaser and player as the front one.
    auto* sideRule = (*side)->addComponent<PoliceSideTrigger>();
    sideRule->mPoliceCar = police;
    sideRule->mCarControllerForce = &player;
    return police;
}
}  // namespace

engine::Prefab DemoForceCarTemplate() {
    // Made on the first call and kept; callers get copies of the same prefab. The lambda captures
    // nothing, since the look is a constant.
    static const engine::Prefab prefab("DemoForceCar", [](engine::GameObject& root) {
        const VehicleLook& look = VehicleLookOf(kCarLook);
        // A copy, so that the demo's mass below doesn't change the look other users of
        // VehicleLookOf see.
        CarShape shape = look.shape;
        shape.mass = kDemoCarMass;
        root.setTag("Player");
        auto* car = root.addComponent<CarControllerForce>();
        car->mRigidBody = Body(root, shape);
        engine::GameObject* model = Model(root, "demoforcecar", shape);
        AddVehicleTrim(*model, look);
        auto* shield = root.addComponent<CarShield>();
        shield->mShield = AddFlightEffect(root, shape.size);
        car->mCarShield = shield;
        engine::ParticleSystem* fire = AddCrashFire(root, shape.size);
        // The fire starts switched off, and the controller gets it through mFireList.
        fire->gameObject().setActive(false);
        car->mFireList.emplace_back(fire);
        // One trail per side at 0.4 of the width from the middle: a car 1.6 wide has them at -0.64
        // and 0.64, a little inside its flanks. They sit behind the centre by 0.4 of the length.
        for (const float x : {-0.5f, 0.5f}) {
            engine::GameObject* tyre = AddChild(
                root, "Trail", {x * shape.size.width * 0.8f, 0.05f, -shape.size.length * 0.4f});
            auto* trail = tyre->addComponent<engine::TrailRenderer>();
            trail->startColor = look.trail;
            car->mTrailRenderer.emplace_back(trail);
        }
    });
    return prefab;
}

engine::GameObject* PlaceDemoChasePolice(engine::GameObject& parent, Vec3 at,
                                         CarControllerForce& car) {
    engine::GameObject* police = AddChild(parent, "ChasePolice", at);
    // ChaseCar writes the side volume through this pointer, so it must be given one. Here the
    // volume simply stays active.
    engine::GameObject* side = nullptr;
    ChaseCar(*police, car, &side);
    return police;
}

engine::GameObject* PlaceDemoBlockPolice(engine::GameObject& parent, Vec3 at,
                                         CarControllerForce& car) {
    engine::GameObject* police = AddChild(parent, "BlockPolice", at);
    // Half a turn about y makes the car's own +z point down the street's -z.
    police->transform().setLocalEulerAngles({0, 180, 0});
    police->setTag("Police");
    auto* block = police->addComponent<PoliceCar2>();
    block->mRigidBody = Body(*police, kPoliceShape);
    // The block holds the player's game object, where the chaser's volumes hold its controller. It
    // gets no front or side volume.
    block->mPlayer = &car.gameObject();
    Model(*police, "demopolice", kPoliceShape);
    AddLightBar(*police, CarRoof(kPoliceShape.style));
    return police;
}

// The holder stands where the street meets the side street; its animation carries the car
// from `at` out to `street`, turning it up the street, then raises the release event.
engine::GameObject* PlaceDemoSideStreetPolice(engine::GameObject& parent, Vec3 at, Vec3 street,
                                              CarControllerForce& car) {
    // The holder is given no position of its own, so `at` and `street` can serve unchanged both as
    // the child's local position and as keys in the clip.
    engine::GameObject* holder = AddChild(parent, "SideStreetPolice");
    engine::GameObject* police = AddChild(*holder, "Car", at);
    // Faces the car toward the street: from x = -20 to a street at x = 0 the turn is 90, from x =
    // 20 it is -90.
    const float turn = street.x > at.x ? 90.0f : -90.0f;
    police->transform().setLocalEulerAngles({0, turn, 0});
    engine::GameObject* side = nullptr;
    PoliceCar* chaser = ChaseCar(*police, car, &side);
    // The chaser and its side volume are held back until the release. Both are handed to
    // PoliceCar3 below, which needs them to start the chase.
    chaser->setEnabled(false);
    side->setActive(false);

    engine::AnimationClip out;
    // The car drives straight along x for 0.6 of 2 seconds, 1.2 s, then moves on to `street` in
    // the last 0.8 s while turning to face +z. The middle rotation key repeats the first to hold
    // the heading; without it the turn would spread over the whole clip. The tracks find the car
    // by its name "Car", so the child's name must match, and the first keys repeat its starting
    // pose so it doesn't jump.
    out.length(kReleaseSeconds)
        .position("Car", {{0.0f, at},
                          {kReleaseSeconds * 0.6f, {street.x, at.y, at.z}},
                          {kReleaseSeconds, street}})
        .rotation("Car", {{0.0f, {0, turn, 0}},
                          {kReleaseSeconds * 0.6f, {0, turn, 0}},
                          {kReleaseSeconds, {0, 0, 0}}})
        .event(kReleaseSeconds, std::string(PoliceCar3::kFinishEvent));
    engine::AnimatorController controller;
    controller.state("Out").clip(std::move(out));
    auto* animator = holder->addComponent<engine::Animator>();
    animator->setController(std::move(controller));
    // Disabled so that the clip doesn't run as soon as the level does; PoliceCar3 holds the
    // animator for when the car is to leave.
    animator->setEnabled(false);

    auto* release = holder->addComponent<PoliceCar3>();
    release->mPoliceCar = chaser;
    release->mAnimator = animator;
    release->mActiveList.emplace_back(side);
    return holder;
}
