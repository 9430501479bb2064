// The big things and the ambushes of the random blocks.
#include "content/street/StreetHazards.h"

#include <string>

#include "content/street/StreetScenery.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "modes/street/TriggerBigThingHitSomething.h"
#include "modes/street/VehiclePolice3.h"
#include "race/CarDecor.h"
#include "race/RaceLayers.h"

namespace {
using engine::Color;
using engine::Mat4;
using engine::Primitives;
using engine::Quat;
using engine::Vec3;

constexpr float kBigThingMass = 20000.0f;
constexpr float kSweepFrom = kBuildingLine + 14.0f;  // waits this far out in the side street
// The ambush starts this far before its crossing, so the getaway car meets the car coming out.
constexpr float kAmbushLead = 35.0f;
// Two units farther out than the start of the sweep. The clip's first key and the resting place of
// "MovePoint" both use it and have to agree.
constexpr float kAmbushFrom = kBuildingLine + 16.0f;

// A pure shift, for setting a part into the mesh without turning or scaling it.
Mat4 At(Vec3 p) {
    return Mat4::trs(p, Quat::identity(), Vec3::one());
}

// One size feeds the mesh, the solid collider and the wrecking volume, so a change here keeps all
// three in step.
struct BigLook {
    Vec3 size;  // along x (its way across the street), height, along z
    Color body;
    Color trim;
};
const BigLook kBigLooks[kBigThingVariants] = {
    {{6.0f, 3.0f, 3.0f}, Color::rgb255(240, 190, 30), Color::rgb255(60, 60, 64)},
    {{8.0f, 3.4f, 3.0f}, Color::rgb255(230, 110, 30), Color::rgb255(120, 124, 130)},
};

// Builds the mesh around x = 0 with the road at y = 0 and the front toward +x. It indexes
// kBigLooks without a check, so the variant must already be in range.
std::shared_ptr<engine::Mesh> BigMesh(int variant) {
    const BigLook& look = kBigLooks[variant];
    engine::MeshBuilder b;
    const Vec3 s = look.size;
    if (variant == 0) {
        // A drum in front, the cab behind it.
        b.append(*Primitives::box({s.x * 0.45f, s.y * 0.55f, s.z}, look.trim),
                 At({s.x * 0.25f, s.y * 0.3f, 0}));
        // For a length of 6.0 the cab spans x -2.82 to 0.18 and the drum 0.15 to 2.85, so the two
        // overlap slightly and show no gap.
        b.append(*Primitives::box({s.x * 0.5f, s.y, s.z * 0.9f}, look.body),
                 At({-s.x * 0.22f, s.y * 0.5f, 0}));
    } else {
        // A cab and an open skip full of rubble.
        b.append(*Primitives::box({s.x * 0.3f, s.y, s.z}, look.body),
                 At({s.x * 0.35f, s.y * 0.5f, 0}));
        // For a length of 8.0 the skip ends flush at x -4.0. Its underside is at y 0.34, clear of
        // the road.
        b.append(*Primitives::box({s.x * 0.66f, s.y * 0.6f, s.z}, look.trim),
                 At({-s.x * 0.17f, s.y * 0.4f, 0}));
    }
    // Hazard stripes on both faces the street sees.
    for (float z : {-1.0f, 1.0f})
        b.append(*Primitives::box({s.x * 0.9f, 0.3f, 0.05f}, Color::rgb255(20, 20, 20)),
                 At({0, s.y * 0.75f, z * (s.z * 0.5f + 0.03f)}));
    return b.build();
}

// With a cycle of 10 seconds and a wait of 2, it stands on the left until 2, crosses until 5,
// stands on the right until 7 and is back at 10. The wait must stay below half the cycle, or the
// keys fall out of order. The last key equals the first, so the loop restarts without a jump.
engine::AnimatorController Sweep() {
    const float wait = kBigThingWaitSeconds;
    const float half = kBigThingCycleSeconds * 0.5f;
    engine::AnimationClip clip;
    clip.position("BigThing", {{0, {-kSweepFrom, 0, 0}},
                               {wait, {-kSweepFrom, 0, 0}},
                               {half, {kSweepFrom, 0, 0}},
                               {half + wait, {kSweepFrom, 0, 0}},
                               {kBigThingCycleSeconds, {-kSweepFrom, 0, 0}}})
        .length(kBigThingCycleSeconds)
        .loop();
    engine::AnimatorController controller;
    controller.state("Sweep").clip(clip);
    return controller;
}

// The car comes out along +x at a yaw of 90 degrees, holds that until 0.6 of the time, then swings
// to 0 and rolls 3 units up the street. The clip runs 0.1 seconds past the event, so
// "OnAnimationFinish" lies inside it and not on its very end. It does not loop.
engine::AnimatorController DriveOut() {
    engine::AnimationClip clip;
    clip.position("MovePoint", {{0, {-kAmbushFrom, 0, kAmbushLead}},
                                {kAmbushSeconds * 0.7f, {-4.0f, 0, kAmbushLead}},
                                {kAmbushSeconds, {-3.0f, 0, kAmbushLead + 3.0f}}})
        .rotation(
            "MovePoint",
            {{0, {0, 90, 0}}, {kAmbushSeconds * 0.6f, {0, 90, 0}}, {kAmbushSeconds, {0, 0, 0}}})
        .event(kAmbushSeconds, "OnAnimationFinish")
        .length(kAmbushSeconds + 0.1f);
    engine::AnimatorController controller;
    controller.state("DriveOut").clip(clip);
    return controller;
}
}  // namespace

engine::Prefab StreetBigThingTemplate(int variant) {
    // Built on the first call and kept, one prefab per variant. Each builder captures its own v by
    // value, since the loop variable is gone by the time the list is used.
    static const std::vector<engine::Prefab> prefabs = [] {
        std::vector<engine::Prefab> all;
        for (int v = 0; v < kBigThingVariants; ++v)
            all.emplace_back("StreetBigThing" + std::to_string(v), [v](engine::GameObject& root) {
                const Vec3 size = kBigLooks[v].size;
                root.setTag("BigThing");
                root.setLayer(RaceLayers::kCar);
                auto* body = root.addComponent<engine::RigidBody>();
                body->setMass(kBigThingMass);
                // Kinematic, so the sweep animation sets its path and what it hits cannot push it
                // off course.
                body->setKinematic(true);
                auto* solid = root.addComponent<engine::BoxCollider>();
                solid->setSize(size);
                solid->setCenter({0, size.y * 0.5f, 0});
                AddChild(root, "Model")->addComponent<engine::MeshRenderer>(BigMesh(v), nullptr);
                // A little larger than the body and clear of the road, so that it reaches what
                // the body is about to strike and never the ground.
                engine::GameObject* reach = AddChild(root, "WreckingVolume");
                reach->setTag("BigThing");
                reach->setLayer(RaceLayers::kCar);
                auto* box = reach->addComponent<engine::BoxCollider>();
                // For the roller this gives 7.5 by 2.6 by 4.0, centred at y 1.7: it reaches 0.75
                // past either end and 0.5 past either side, from 0.4 above the road up to the
                // body's own top.
                box->setSize(size + Vec3{1.5f, -0.4f, 1.0f});
                box->setCenter({0, size.y * 0.5f + 0.2f, 0});
                box->setTrigger(true);
                reach->addComponent<TriggerBigThingHitSomething>()->mRigidbody = body;
            });
        return all;
    }();
    // Wraps the variant as the car templates do, so -1 gives the last one.
    return prefabs[static_cast<std::size_t>(((variant % kBigThingVariants) + kBigThingVariants) %
                                            kBigThingVariants)];
}

engine::Prefab StreetAmbushTemplate() {
    static const engine::Prefab prefab("StreetAmbush", [](engine::GameObject& root) {
        // The ambush goes once its car is out; what it leaves behind stands beside it.
        engine::GameObject* holder = AddChild(root, "Ambush");
        auto* ambush = holder->addComponent<VehiclePolice3>();
        // Rests where the clip's first key puts it, so nothing jumps when the animation starts.
        // The clip finds it by this name.
        ambush->mMovePoint = AddChild(*holder, "MovePoint", {-kAmbushFrom, 0, kAmbushLead});
        auto* animator = holder->addComponent<engine::Animator>();
        animator->setController(DriveOut());
        // An enabled animator would play the drive out at once; it stays off until it is switched
        // on, and the ambush holds it as mAnimator.
        animator->setEnabled(false);
        ambush->mAnimator = animator;
        // Tyre marks where the car swung onto the road.
        engine::GameObject* marks = AddChild(root, "SkidMarks", {-4.5f, 0.02f, kAmbushLead + 1.0f});
        for (float dz : {-0.7f, 0.7f})
            AddPart(*marks, "Mark", Primitives::box({5.0f, 0.01f, 0.35f}), {0, 0, dz},
                    Color::rgb255(25, 25, 28));
        // Hidden until the ambush uses its mActiveList, so the marks do not give the side street
        // away beforehand.
        marks->setActive(false);
        ambush->mActiveList.emplace_back(marks);
    });
    return prefab;
}

void BigThingAt(engine::GameObject& block, float crossing, int variant) {
    // The clip works in the lane's own space with z = 0, so one sweep serves any crossing: the
    // lane carries the position.
    engine::GameObject* lane = AddChild(block, "BigThingLane", {0, 0, crossing});
    engine::GameObject* big = StreetBigThingTemplate(variant).instantiate(&lane->transform());
    big->setName("BigThing");  // the sweep moves it by this name
    // Matches the clip's first key, so the big thing does not stand in the middle of the crossing
    // before the animator first runs.
    big->transform().setLocalPosition({-kSweepFrom, 0, 0});
    lane->addComponent<engine::Animator>()->setController(Sweep());
}

void AmbushAt(engine::GameObject& block, float crossing) {
    // Takes off the lead that "MovePoint" adds again: for a crossing at z 60 the root stands at
    // 25, the car comes out at 60 and finishes at 63.
    StreetAmbushTemplate()
        .instantiate(&block.transform())
        ->transform()
        .setLocalPosition({0, 0, crossing - kAmbushLead});
}
