// The street's content: the level table asset, the blocks each level needs with their points,
// layouts and volumes, the bank's looks and start, and the cars: a getaway car for every garage
// vehicle, traffic told apart by weight.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/street/StreetBlocks.h"
#include "content/street/StreetCars.h"
#include "content/street/StreetPolice.h"
#include "engine/anim/Animator.h"
#include "engine/core/FileIO.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "modes/street/DestoryCar.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockDeleteTrigger.h"
#include "modes/street/StreeBlockEnterTrigger.h"
#include "modes/street/StreeBlockLayoutSet.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeBlockTeachingTrigger.h"
#include "modes/street/StreeConfigs.h"
#include "modes/street/VehicleNormal.h"
#include "race/CarShadow.h"
#include "race/VehicleLooks.h"
#include "scenes/StreetRaceSetup.h"
#include "support/Scenario.h"

namespace {
// Gathers the trigger number of each teaching volume below the block, in the order the child
// search returns them. Callers compare the whole vector, so a missing, extra or reordered volume
// fails. It picks up lesson volumes as well as finishes: the teaching block gives 1 and 5.
std::vector<int> FinishNumbers(const engine::GameObject& block) {
    std::vector<int> numbers;
    for (auto* volume : block.getComponentsInChildren<StreeBlockTeachingTrigger>(true))
        numbers.push_back(volume->mTriggerID);
    return numbers;
}
}  // namespace

// Reads the shipped table through the game's own parser, then walks the rows that were filled.
// Rows must sit at the index equal to their level, and from level 6 on no count may fall below
// that of the level before.
TEST(StreetContent, TheLevelTableHasTwentyLevelsWhoseNumbersRise) {
    std::string error;
    const std::optional<std::string> text = engine::FileIO::readAsset(kStreetLevelTable, &error);
    ASSERT_TRUE(text) << error;
    // Forty slots marked -1, so a slot the parser left alone can be told from a real row. The
    // first negative level ends the walk below, and a gap in the table would end it too.
    std::vector<LevelBlockNumber> levels(40, LevelBlockNumber{-1});
    ASSERT_TRUE(StreeConfigs::ReadLevels(*text, levels));
    int rows = 0;
    // The bound is tested before the slot is read, so a table that fills all forty slots does not
    // run past the vector.
    for (int n = 0; n < 40 && levels[static_cast<std::size_t>(n)].Level >= 0; ++n) {
        const LevelBlockNumber& row = levels[static_cast<std::size_t>(n)];
        EXPECT_EQ(row.Level, n) << "line n serves level n";
        EXPECT_GE(row.BlockNumber, 1);
        // The first pair compared is level 6 against level 5. Levels 0 to 5 may go up and down
        // freely, and equal neighbours pass.
        if (n > 5) {
            const LevelBlockNumber& before = levels[static_cast<std::size_t>(n - 1)];
            EXPECT_GE(row.BlockNumber, before.BlockNumber) << "level " << n;
            EXPECT_GE(row.LittleCarNumber, before.LittleCarNumber) << "level " << n;
            EXPECT_GE(row.BigCarNumber, before.BigCarNumber) << "level " << n;
            EXPECT_GE(row.Police01Number, before.Police01Number) << "level " << n;
        }
        ++rows;
    }
    EXPECT_GE(rows, 20);
    // The pairwise checks would accept a table that stays flat, so this one asks for a real rise
    // in blocks between level 5 and level 20.
    EXPECT_GT(levels[20].BlockNumber, levels[5].BlockNumber);
}

// Works in two passes: every kind of block must have a start, a finish and an ordered camera path,
// then the random ones must also offer layouts and hold one trigger of each kind.
TEST(StreetContent, EveryBlockChainsAndTheRandomOnesOfferSeveralLayoutsWithTraffic) {
    Scenario scene;
    std::vector<engine::Prefab> all{StreetTeachingBlockTemplate(), StreetEndBlockTemplate(),
                                    StreetBankBlockTemplate()};
    for (int i = 0; i < kFixedStreetBlocks; ++i)
        all.push_back(StreetFixedBlockTemplate(i));
    for (int i = 0; i < kRandomStreetBlocks; ++i)
        all.push_back(StreetRandomBlockTemplate(i));
    for (const engine::Prefab& prefab : all) {
        SCOPED_TRACE(prefab.name());
        engine::GameObject* root = prefab.instantiate();
        auto* block = root->getComponent<StreeBlock>();
        // The asserts guard the dereferences that follow. A failing assert leaves the whole test,
        // so the prefabs later in the list are not looked at; the trace names the one that failed.
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(block->mStartPoint);
        ASSERT_FALSE(block->mFinishPoint.empty());
        // Measured in the finish point's local space, so the result does not depend on where the
        // block was placed.
        EXPECT_GT(block->mFinishPoint[0]->transform().localPosition().z, 50.0f);
        EXPECT_GE(block->mCamaraPath.size(), 2u);
        // Starts at the second point and looks back one, so three points give two comparisons. The
        // order is strict: two points at the same z fail.
        for (std::size_t p = 1; p < block->mCamaraPath.size(); ++p)
            EXPECT_LT(block->mCamaraPath[p - 1]->transform().position().z,
                      block->mCamaraPath[p]->transform().position().z)
                << "camera paths run along +z";
    }
    for (int i = 0; i < kRandomStreetBlocks; ++i) {
        SCOPED_TRACE("random block " + std::to_string(i));
        // A fresh copy beside those of the first pass. The searches below start at this root, so
        // the other blocks in the scene do not add to the counts.
        engine::GameObject* root = StreetRandomBlockTemplate(i).instantiate();
        const auto* block = root->getComponent<StreeBlock>();
        EXPECT_GE(block->mLayoutList.size(), 3u);
        for (const engine::Ref<StreeBlockLayoutSet>& layout : block->mLayoutList)
            EXPECT_GE(layout->mVehiclePoint.size(), 4u);
        EXPECT_EQ(root->getComponentsInChildren<StreeBlockEnterTrigger>(true).size(), 1u);
        // The trigger must refer to the block of its own copy. A reference still pointing at the
        // template or at another copy would fail here.
        EXPECT_EQ(root->getComponentsInChildren<StreeBlockEnterTrigger>(true)[0]->mStreeBlock.get(),
                  block);
        EXPECT_EQ(root->getComponentsInChildren<StreeBlockDeleteTrigger>(true).size(), 1u);
        // With no teaching volume at all, a random block can neither show a lesson nor end the
        // level.
        EXPECT_TRUE(FinishNumbers(*root).empty());
        EXPECT_TRUE(root->getComponentsInChildren<VehicleNormal>(true).empty())
            << "traffic comes from the stages";
    }
}

// Tells the hand-placed blocks apart by what they hold: numbered volumes, cars already inside, and
// whether an enter trigger is there to bring the next block.
TEST(StreetContent, TheLessonTheFixedLevelsAndTheEndHoldWhatTheirLevelsNeed) {
    Scenario scene;
    engine::GameObject* teaching = StreetTeachingBlockTemplate().instantiate();
    const auto* lesson = teaching->getComponent<StreeBlock>();
    EXPECT_EQ(FinishNumbers(*teaching), (std::vector<int>{1, 5})) << "the lesson, then the finish";
    ASSERT_FALSE(lesson->mTeachingBlockCar.empty());
    for (const engine::Ref<VehicleNormal>& car : lesson->mTeachingBlockCar)
        EXPECT_FALSE(car->mIsTeachingTrigger) << "held until released";
    EXPECT_TRUE(teaching->getComponentsInChildren<StreeBlockEnterTrigger>(true).empty())
        << "level 0 appends nothing";

    engine::GameObject* end = StreetEndBlockTemplate().instantiate();
    // The same number 5 closes the teaching block, so both ways of ending a level share one
    // trigger number.
    EXPECT_EQ(FinishNumbers(*end), (std::vector<int>{5}));
    EXPECT_TRUE(end->getComponentsInChildren<StreeBlockEnterTrigger>(true).empty())
        << "no second end block";
    for (int i = 0; i < kFixedStreetBlocks; ++i) {
        engine::GameObject* fixed = StreetFixedBlockTemplate(i).instantiate();
        // Exactly one enter trigger, unlike the teaching and end blocks, which must have none.
        EXPECT_EQ(fixed->getComponentsInChildren<StreeBlockEnterTrigger>(true).size(), 1u);
        // The index counts from 0, so block 0 holds one car, block 1 two, and so on. Adding a
        // fixed block means giving it one car more than the last.
        EXPECT_EQ(static_cast<int>(fixed->getComponentsInChildren<VehicleNormal>(true).size()),
                  i + 1)
            << "a car more each level";
    }
}

TEST(StreetContent, TheBankHasFiveLooksItsStartAndItsParkedPolice) {
    Scenario scene;
    engine::GameObject* bank = StreetBankBlockTemplate().instantiate();
    const auto* block = bank->getComponent<StreeBlock>();
    EXPECT_EQ(block->mBankList.size(), 5u);
    EXPECT_TRUE(block->mCurrentBank);
    // Holds addresses, so it counts distinct material objects. Two looks sharing one material
    // would leave four entries for five looks.
    std::set<const void*> materials;
    // The material is read from the first child of each look, so that child must exist and carry
    // the mesh renderer.
    for (const engine::Ref<engine::GameObject>& look : block->mBankList)
        materials.insert(look->transform()
                             .child(0)
                             ->gameObject()
                             .getComponent<engine::MeshRenderer>()
                             ->material.get());
    EXPECT_EQ(materials.size(), 5u);
    const auto* start = bank->getComponentInChildren<StreeBlockStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->mBreakOutPoint && start->mCameraPoint && start->mFinishPoint &&
                start->mAnimator);
    EXPECT_FALSE(start->mBreakOutParticle.empty());
    // The police are not children of the bank: they come from a separate prefab that the start
    // component refers to, so the test has to instantiate it.
    engine::GameObject* police = start->mStreeBankCar.instantiate();
    const auto bodies = police->getComponentsInChildren<engine::RigidBody>();
    EXPECT_EQ(bodies.size(), 3u);
    // The tag is checked on the object that owns each rigid body, not on the prefab's root.
    for (engine::RigidBody* body : bodies)
        EXPECT_EQ(body->gameObject().tag(), "Police");
}

// The getaway cars come first because their lightest and heaviest masses are the limits for
// traffic. If they ranged from 1000 to 1500, small traffic would have to weigh under 1000 and big
// traffic over 1500.
TEST(StreetContent, EveryGarageVehicleHasAGetawayCarAndTrafficIsToldApartByWeight) {
    Scenario scene;
    // Starting values that the first car replaces: any mass below 1e9 becomes the lightest, any
    // above 0 the heaviest.
    float lightest = 1e9f;
    float heaviest = 0;
    for (int look = 0; look < kVehicleLooks; ++look) {
        engine::GameObject* root = StreetGetawayTemplate(look).instantiate();
        auto* car = root->getComponent<PlayerVehicles>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(root->tag(), "Player");
        EXPECT_GE(car->mFirePointList.size(), 5u);
        lightest = std::min(lightest, car->mRigidBody->mass());
        heaviest = std::max(heaviest, car->mRigidBody->mass());
    }
    // Catches a template function that ignores its argument and hands out one car for every look.
    EXPECT_NE(StreetGetawayTemplate(0), StreetGetawayTemplate(1));
    for (int v = 0; v < kSmallTrafficVariants; ++v) {
        auto* car = StreetSmallTrafficTemplate(v).instantiate()->getComponent<VehicleNormal>();
        EXPECT_LT(car->mRigidBody->mass(), lightest);
        EXPECT_FALSE(car->mIsBigVehicle);
        // For small traffic the tag belongs to the child named Body, so renaming that child breaks
        // this lookup.
        EXPECT_EQ(car->transform().find("Body")->gameObject().tag(), "NormalCar");
    }
    for (int v = 0; v < kBigTrafficVariants; ++v) {
        auto* car = StreetBigTrafficTemplate(v).instantiate()->getComponent<VehicleNormal>();
        // Strictly above the heaviest getaway car, so adding a heavier garage vehicle can fail
        // this line without any change to traffic.
        EXPECT_GT(car->mRigidBody->mass(), heaviest);
        EXPECT_TRUE(car->mIsBigVehicle);
        EXPECT_TRUE(car->mWeightTip);
    }
}

// Collects every car template under a readable label, then counts shadows over each whole copy.
// Both a missing shadow and a second one on some child fail, and the label tells which car it was.
TEST(StreetCars, EveryCarCastsOneShadow) {
    Scenario s;
    std::vector<std::pair<std::string, engine::Prefab>> cars;
    for (int look = 0; look < kVehicleLooks; ++look)
        cars.emplace_back("getaway " + std::to_string(look), StreetGetawayTemplate(look));
    for (int i = 0; i < kSmallTrafficVariants; ++i)
        cars.emplace_back("small " + std::to_string(i), StreetSmallTrafficTemplate(i));
    for (int i = 0; i < kBigTrafficVariants; ++i)
        cars.emplace_back("big " + std::to_string(i), StreetBigTrafficTemplate(i));
    // Police tiers run from 1 up to and including kPoliceTiers, while looks and traffic variants
    // count from 0.
    for (int tier = 1; tier <= kPoliceTiers; ++tier) {
        cars.emplace_back("chase " + std::to_string(tier), StreetChasePoliceTemplate(tier));
        cars.emplace_back("block " + std::to_string(tier), StreetBlockPoliceTemplate(tier));
    }
    for (const auto& [name, prefab] : cars)
        EXPECT_EQ(prefab.instantiate()->getComponentsInChildren<CarShadow>(true).size(), 1u)
            << name;
}
