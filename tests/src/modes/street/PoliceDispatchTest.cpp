// The street's police dispatcher: the tier the street's length calls for, the limit on cars in
// play and the 3-second gap per kind, where the two kinds come in, cars going back to their pool
// when they fall off the street or behind, and the siren's volume by distance and its silence
// when the chase ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PoliceStreet.h"
#include "content/street/StreetPolice.h"
#include "core/AudioObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"

namespace {
using engine::Vec3;

}  // namespace

TEST(PoliceManager, TheTierFollowsTheBlockCounterAndOnlyThatTiersCarsAreDispatched) {
    const struct {
        int index;
        int tier;
    } cases[] = {{0, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 3}, {75, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(PoliceManager::PoliceLevel(c.index), c.tier);
        PoliceStreet s(100);
        s.street.street->mIndex = c.index;
        s.police.TryToCreatChasePolice();
        s.police.TryToCreatBlockPolice();
        ASSERT_EQ(s.police.GetPoliceNumber(), 2);
        for (const auto& car : s.police.mPoliceList) {
            if (car->mIsInUse) {
                EXPECT_EQ(car->mLevel, c.tier);
            }
        }
        for (const auto& car : s.police.mPolice2List) {
            if (car->mIsInUse) {
                EXPECT_EQ(car->mLevel, c.tier);
            }
        }
    }

    // A tier whose cars are all in play dispatches nothing, and records no time: the next try
    // goes as soon as a car is free.
    PoliceStreet s(100);
    for (const auto& car : s.police.mPoliceList) {
        if (car->mLevel == 1) car->mIsInUse = true;
    }
    const int before = s.police.GetChasePoliceNumber();
    s.police.TryToCreatChasePolice();
    EXPECT_EQ(s.police.GetChasePoliceNumber(), before) << "no car of another tier stands in";
    EXPECT_EQ(s.police.GetUnUseChasePolice(), nullptr);
    s.police.mPoliceList.front()->TakeOutOfPlay();
    s.police.TryToCreatChasePolice();
    EXPECT_TRUE(s.police.mPoliceList.front()->mIsInUse);
}

TEST(PoliceManager, KeepsToTheLimitAndEachKindWaitsThreeSecondsAfterItsLastDispatch) {
    {
        StreetScene street(8);
        for (VehicleBronConfig& stage : street.street->mVehicleBornList)
            stage.mPoliceNumber = 5;
        street.BreakOut();
        ASSERT_LT(engine::Time::time(), PoliceManager::kDispatchGap);
        PoliceManager::mInstance->TryToCreatChasePolice();
        PoliceManager::mInstance->TryToCreatBlockPolice();
        EXPECT_EQ(PoliceManager::mInstance->GetPoliceNumber(), 0) << "nothing in the first 3 s";
    }
    PoliceStreet s(2);
    s.police.TryToCreatChasePolice();
    s.street.scene.seconds(2.0f);
    s.police.TryToCreatChasePolice();
    EXPECT_EQ(s.police.GetChasePoliceNumber(), 1) << "2 s after the last chase dispatch";
    s.police.TryToCreatBlockPolice();
    EXPECT_EQ(s.police.GetBlockPoliceNumber(), 1) << "the road-block pool keeps its own gap";
    s.street.scene.seconds(1.5f);
    s.police.TryToCreatChasePolice();
    s.police.TryToCreatBlockPolice();
    EXPECT_EQ(s.police.GetPoliceNumber(), 2) << "one of each in play reaches a limit of 2";
    EXPECT_EQ(s.police.TryToCreatPolice3(), nullptr) << "nor does the ambush get one";
    s.street.street->mVehicleBornList.back().mPoliceNumber = 3;
    s.street.street->mIndex = 100;  // the last stage serves the rest
    EXPECT_EQ(s.street.street->GetCurrentStreePoliceNumber(), 3);
    VehiclePolice* ambush = s.police.TryToCreatPolice3();
    ASSERT_NE(ambush, nullptr);
    EXPECT_FALSE(ambush->mIsInUse) << "the ambush takes it into play itself";
}

TEST(PoliceManager, ChaseCarsComeTwentyBehindAtOnePointThreeTimesTheLimitAndBlockCars150Ahead) {
    PoliceStreet s(5);
    s.car().mMaxSpeed = 28;
    s.police.TryToCreatChasePolice();
    s.police.TryToCreatBlockPolice();
    const float carZ = s.CarZ();
    VehiclePolice* chase = s.police.mPoliceList.front().get();
    VehiclePolice2* block = s.police.mPolice2List.front().get();
    ASSERT_TRUE(chase->mIsInUse && block->mIsInUse);
    EXPECT_NEAR(chase->mMaxSpeed, 36.4f, 1e-4f);
    EXPECT_NEAR(chase->transform().position().z, carZ - 20.0f, 1e-3f);
    EXPECT_NEAR(block->transform().position().z, carZ + 150.0f, 1e-3f);
    EXPECT_NEAR(chase->transform().position().x, s.car().transform().position().x, 1e-3f);
    EXPECT_GT(engine::Vec3::dot(chase->transform().forward(), Vec3::forward()), 0.99f);
    EXPECT_LT(engine::Vec3::dot(block->transform().forward(), Vec3::forward()), -0.99f)
        << "the road-block car faces the getaway car";
    EXPECT_TRUE(chase->gameObject().activeInHierarchy());

    // Both drive: the chase car gains on the getaway car, the block car comes toward it.
    const float chaseFrom = chase->transform().position().z;
    const float blockFrom = block->transform().position().z;
    s.street.scene.seconds(0.5f);
    EXPECT_GT(chase->transform().position().z - chaseFrom, 10.0f);
    EXPECT_LT(block->transform().position().z - blockFrom, -5.0f);
}

TEST(PoliceManager, CarsOffTheStreetOrLeftBehindGoBackToTheirPoolAndComeOutAgain) {
    PoliceStreet s(5);
    s.police.TryToCreatChasePolice();
    s.police.TryToCreatBlockPolice();
    VehiclePolice* chase = s.police.mPoliceList.front().get();
    VehiclePolice2* block = s.police.mPolice2List.front().get();

    // Fallen through below -50: the car's own frame takes it out of play.
    chase->transform().setPosition({chase->transform().position().x, -60.0f, s.CarZ()});
    s.street.scene.frames(1);
    EXPECT_FALSE(chase->mIsInUse);
    EXPECT_FALSE(chase->gameObject().activeSelf());

    // Left 50 behind the getaway car.
    block->transform().setPosition(s.car().transform().position() - Vec3{0, 0, 50.5f});
    s.street.scene.frames(1);
    EXPECT_FALSE(block->mIsInUse);
    EXPECT_EQ(s.police.GetPoliceNumber(), 0);

    // An inactive car that lies below -50 is caught by the dispatcher's own check.
    VehiclePolice* idle = s.police.mPoliceList[1].get();
    idle->mIsInUse = true;
    idle->transform().setPosition({0, -80.0f, 0});
    s.police.CheckPolicePosition();
    EXPECT_FALSE(idle->mIsInUse);

    s.street.scene.seconds(PoliceManager::kDispatchGap);
    chase->mIsOutofControl = true;
    chase->mIsDead = true;
    s.police.TryToCreatChasePolice();
    EXPECT_TRUE(chase->mIsInUse) << "the first free car of the tier, back in its pool";
    EXPECT_FALSE(chase->mIsDead || chase->mIsOutofControl);
    EXPECT_NEAR(chase->transform().position().y, s.car().transform().position().y, 1e-3f);

    s.police.ResetPolice();
    EXPECT_EQ(s.police.GetPoliceNumber(), 0);
    for (const auto& car : s.police.mPoliceList)
        EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST(PoliceManager, TheSirenRisesAsTheNearestCarClosesInAndStopsWhenTheChaseEnds) {
    const struct {
        float d;
        float volume;
    } table[] = {{0, 1},         {4, 1},          {5, 1},  {12, 0.58f},
                 {12.5f, 0.55f}, {19.9f, 0.106f}, {20, 0}, {100, 0}};
    for (const auto& row : table)
        EXPECT_NEAR(PoliceManager::SirenVolume(row.d), row.volume, 1e-3f) << row.d;

    PoliceStreet s(5, StreetScene::With::StreetAlone, true);
    ASSERT_NE(s.police.mAudioSource.get(), nullptr);
    engine::AudioSource& siren = *s.police.mAudioSource->mAudioSource;
    EXPECT_FALSE(siren.isPlaying()) << "no police in play";
    EXPECT_TRUE(siren.loop());
    s.police.TryToCreatChasePolice();
    VehiclePolice* chase = s.police.mPoliceList.front().get();
    // Held behind (ahead would spin it out) and off to the side, clear of the getaway car.
    auto hold = [&](float behind) {
        for (int frame = 0; frame < 2; ++frame) {
            chase->transform().setPosition(s.car().transform().position() + Vec3{8.0f, 0, -behind});
            chase->mRigidBody->setVelocity({});
            s.street.scene.frames(1);
        }
    };
    hold(12.0f);
    EXPECT_TRUE(siren.isPlaying());
    EXPECT_NEAR(siren.volume(), 0.58f, 0.06f);
    hold(30.0f);
    EXPECT_FALSE(siren.isPlaying()) << "20 m or more away";
    hold(3.0f);
    EXPECT_NEAR(siren.volume(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(siren.pitch(), s.police.mTierPitch[0]) << "a tier-1 car's siren";

    s.car().IAmDead(s.car().transform().position());
    s.street.scene.frames(1);
    EXPECT_FALSE(siren.isPlaying()) << "a wreck ends the chase";
    s.police.ResetPolice();
    s.street.street->ResetBlock();
    s.street.scene.frames(2);
    EXPECT_FALSE(siren.isPlaying());

    // The street going takes the dispatcher, not the audio pool's emitter.
    engine::Ref<AudioObject> emitter = s.police.mAudioSource;
    engine::destroy(&s.police.gameObject());
    s.street.scene.frames(1);
    ASSERT_TRUE(emitter);
    EXPECT_FALSE(emitter->mIsInUse);
}

TEST(PoliceManager, TheStreetHoldsEnoughCarsOfEveryTierForTheTablesHighestLimit) {
    StreetScene street(8);
    int highest = 0;
    for (const LevelBlockNumber& row : street.street->mLevelBlockNumberList)
        highest = std::max(highest, StreeManager::PoliceLimitOf(row));
    ASSERT_GE(highest, 4);
    const PoliceManager& police = *PoliceManager::mInstance;
    for (int tier = 1; tier <= kPoliceTiers; ++tier) {
        EXPECT_EQ(std::count_if(police.mPoliceList.begin(), police.mPoliceList.end(),
                                [&](const auto& car) { return car->mLevel == tier; }),
                  highest);
        EXPECT_EQ(std::count_if(police.mPolice2List.begin(), police.mPolice2List.end(),
                                [&](const auto& car) { return car->mLevel == tier; }),
                  highest);
    }
    for (const auto& car : police.mPoliceList) {
        EXPECT_FALSE(car->gameObject().activeSelf()) << "the pools start out of play";
        EXPECT_TRUE(car->gameObject().compareTag("Police"));
    }
    // Told apart at a glance: each tier's chase car has its own weight and model, and a car in
    // play flashes red and blue in turn.
    EXPECT_LT(police.mPoliceList[0]->mRigidBody->mass(),
              police.mPoliceList.back()->mRigidBody->mass());
    VehiclePolice& car = *police.mPoliceList.front();
    car.UsePoliceVehicle();
    engine::Transform* red = car.transform().find("LightBar/LampRed");
    engine::Transform* blue = car.transform().find("LightBar/LampBlue");
    ASSERT_TRUE(red && blue);
    bool seenRed = false;
    bool seenBlue = false;
    for (int frame = 0; frame < 60; ++frame) {
        street.scene.frames(1);
        EXPECT_NE(red->gameObject().activeSelf(), blue->gameObject().activeSelf());
        seenRed |= red->gameObject().activeSelf();
        seenBlue |= blue->gameObject().activeSelf();
    }
    EXPECT_TRUE(seenRed && seenBlue);

    // The later tiers come into play: some level runs long enough to reach counter 40.
    int longest = 0;
    for (const LevelBlockNumber& row : street.street->mLevelBlockNumberList)
        longest = std::max(longest, row.BlockNumber);
    EXPECT_GT(longest, 40);
}
