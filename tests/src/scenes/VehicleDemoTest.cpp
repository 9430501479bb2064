// The vehicle arena as the game builds it: what it holds, the force car driving off on its own
// scene, the hold at the start beside the home screen and its release, and the reset that puts
// the car back and builds the scenery (police, big things, props) afresh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "race/CurrentRace.h"
#include "race/RaceLayers.h"
#include "scenes/DemoRace.h"
#include "scenes/VehicleDemoSetup.h"
#include "support/Scenario.h"
#include "ui/FreeDriveHud.h"
#include "vehicles/BigThingHitSomeone.h"
#include "vehicles/CameraMoveTrigger.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/DemoSetting.h"
#include "vehicles/PoliceCar.h"
#include "vehicles/PoliceCar2.h"
#include "vehicles/PoliceCar3.h"
#include "vehicles/SlowMotionTrigger.h"

namespace {
// The arena on the physics layers the game's services set up.
struct Arena {
    // Members are initialised in this order, and the arena is built by the last one, so the world
    // and the log capture must come before it.
    Scenario scene;
    engine::LogCapture quiet;  // the steering writes a line a frame
    DemoRace* race = Build();

    // Static because it runs while the fixture is still being constructed. The layers are
    // configured first, so the bodies are created with the collision rules already in place.
    static DemoRace* Build() {
        RaceLayers::Configure(engine::PhysicsWorld::current());
        return BuildVehicleDemo();
    }

    CarControllerForce& car() const { return *race->mCar; }
    template <class T>
    std::size_t count() const {
        return scene.world.findObjectsOfType<T>().size();
    }
};
}  // namespace

TEST(VehicleDemo, HoldsEveryKindOfPoliceBigThingsAndItsVolumes) {
    Arena arena;
    arena.scene.frames(1);
    EXPECT_EQ(CurrentRace::Get(), arena.race);
    EXPECT_EQ(arena.car().transform().position(), DemoSetting::kStartPosition);
    EXPECT_GE(arena.count<PoliceCar>(), 3u) << "two chasers and the one held back";
    EXPECT_EQ(arena.count<PoliceCar2>(), 1u);
    EXPECT_EQ(arena.count<PoliceCar3>(), 1u);
    EXPECT_EQ(arena.count<BigThingHitSomeone>(), 2u);
    EXPECT_EQ(arena.count<SlowMotionTrigger>(), 1u);
    EXPECT_EQ(arena.count<CameraMoveTrigger>(), 2u);
    EXPECT_GT(arena.count<engine::RigidBody>(), 40u) << "props to smash besides the cars";
}

TEST(VehicleDemo, OnItsOwnTheCarDrivesOffAtOnce) {
    Arena arena;
    // Nothing has called HoldAtStart or StartRace here: an arena left alone must start by itself.
    arena.scene.seconds(2.0f);
    EXPECT_GT(arena.car().transform().position().z, DemoSetting::kStartPosition.z + 10);
    EXPECT_TRUE(arena.race->mOverlay->activeSelf());
}

TEST(VehicleDemo, BesideTheHomeScreenTheCarWaitsForStartAndHomeHoldsItAgain) {
    Arena arena;
    // Called before the first frame, so the car has had no chance to move and must still be
    // exactly at its start a second later.
    arena.race->HoldAtStart();
    arena.scene.seconds(1.0f);
    EXPECT_EQ(arena.car().transform().position(), DemoSetting::kStartPosition);
    EXPECT_FALSE(arena.race->mOverlay->activeSelf()) << "no steering under the home screen";
    arena.race->StartRace();
    arena.scene.seconds(1.0f);
    // Only 3 m are asked for, against 10 m in the test above, since the car has one second from
    // standstill instead of two.
    EXPECT_GT(arena.car().transform().position().z, DemoSetting::kStartPosition.z + 3);
    EXPECT_TRUE(arena.race->mOverlay->activeSelf());
    EXPECT_EQ(arena.race->mHud->mLostControl, 0) << "held is not wrecked";

    // No second HoldAtStart follows: the reset itself must both put the car back and keep it there
    // for the half second.
    arena.race->ResetGame();
    arena.scene.seconds(0.5f);
    EXPECT_EQ(arena.car().transform().position(), DemoSetting::kStartPosition);
    EXPECT_EQ(arena.race->CollectGain(), 0) << "the free drive pays nothing";
}

TEST(VehicleDemo, ResetPutsAWreckBackAndBuildsThePoliceAndPropsAfresh) {
    Arena arena;
    arena.scene.seconds(1.0f);
    DemoSetting& setting = *arena.race->mSetting;
    // Kept only to compare addresses after the reset, when the old scenery has been replaced.
    // Neither this pointer nor the chaser below may be followed then.
    engine::GameObject* scenery = setting.mSceneCreate.get();
    PoliceCar* chaser = arena.scene.world.findObjectOfType<PoliceCar>();
    // Both kinds of car are wrecked because the reset treats them differently: the player's car is
    // restored, while the police are built anew.
    chaser->OutOfContorl();
    arena.car().OutOfContorl();
    arena.scene.frames(2);
    // Two cars are out of control but the count is 1: only the player's wreck counts, and once
    // rather than once a frame.
    EXPECT_EQ(arena.race->mHud->mLostControl, 1);

    arena.race->OnClickReset();
    arena.scene.frames(2);
    EXPECT_FALSE(arena.car().mIsOutofControl);
    EXPECT_NE(setting.mSceneCreate.get(), scenery);
    EXPECT_EQ(arena.race->mHud->mResets, 1);
    for (PoliceCar* police : arena.scene.world.findObjectsOfType<PoliceCar>())
        EXPECT_FALSE(police->mIsOutofControl) << "every police car is new";
}

TEST(VehicleDemo, APoliceCarCrossingTheArenasVolumesDoesNotTakeThemForThePlayer) {
    Arena arena;
    arena.scene.frames(2);
    PoliceCar* chaser = arena.scene.world.findObjectOfType<PoliceCar>();
    // Into the far viewpoint's volume, well away from the player.
    chaser->transform().setPosition({0, 0, 190});
    chaser->mRigidBody->setVelocity({0, 0, 25});
    arena.scene.frames(3);
    // The player drives along z, so speed along x would be a push from a volume that took the
    // chaser for the player.
    EXPECT_LT(std::abs(arena.car().mRigidBody->velocity().x), 0.5f) << "no shove from afar";
    // The bound is well below the 25 it was given, leaving room for ordinary slowing, while a
    // bounce would stop it or turn it back.
    EXPECT_GT(chaser->mRigidBody->velocity().z, 10.0f) << "no bounce off a volume";
}
