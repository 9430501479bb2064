// The street builder on blocks of its own making: which block comes at which level, where it
// goes, the counter's quirk, appending and removing, the traffic stages' numbers, the layout
// choice and the spawning, the bank's looks, and the level table's reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockLayoutSet.h"
#include "modes/street/StreeConfigs.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehicleNormal.h"
#include "support/Scenario.h"

namespace {
using engine::Vec3;

// The finish lies 50 m ahead of the origin and the start 2 m behind it, so chained blocks have
// their origins 52 m apart, not 50.
constexpr float kLength = 50.0f;
const Vec3 kStartOffset{0, 0, -2};  // each test block's start point, local

// A block of length kLength whose start point sits 2 m behind its origin, with layouts of
// `points` small and `points` big spawn points each.
engine::Prefab TestBlock(const std::string& name, int layouts = 0, int points = 0) {
    // The values are captured by copy because the builder runs on each instantiate, long after the
    // arguments of this call are gone.
    return engine::Prefab(name, [name, layouts, points](engine::GameObject& root) {
        auto* block = root.addComponent<StreeBlock>();
        block->mStreeID = name;
        engine::World& world = engine::World::current();
        block->mStartPoint = world.createObject("Start", &root.transform());
        block->mStartPoint->transform().setLocalPosition(kStartOffset);
        block->mFinishPoint.emplace_back(world.createObject("Finish", &root.transform()));
        block->mFinishPoint[0]->transform().setLocalPosition({0, 0, kLength});
        for (int l = 0; l < layouts; ++l) {
            engine::GameObject* holder = world.createObject("Layout", &root.transform());
            auto* layout = holder->addComponent<StreeBlockLayoutSet>();
            for (int p = 0; p < points; ++p) {
                // Small and big points are added in pairs, so `points` is the limit for each kind
                // separately: 3 gives room for three small cars and three big ones.
                layout->mVehiclePoint.emplace_back(
                    world.createObject("Point", &holder->transform()));
                layout->mBigVehiclePoint.emplace_back(
                    world.createObject("Big", &holder->transform()));
            }
            block->mLayoutList.emplace_back(layout);
        }
    });
}

// The car's own speed is a parameter so that a test can tell it from the speed a stage imposes.
engine::Prefab TestCar(const std::string& name, bool big, float speed) {
    return engine::Prefab(name, [big, speed](engine::GameObject& root) {
        root.addComponent<engine::BoxCollider>();
        auto* body = root.addComponent<engine::RigidBody>();
        body->setKinematic(true);
        auto* car = root.addComponent<VehicleNormal>();
        car->mRigidBody = body;
        car->mIsBigVehicle = big;
        car->mSpeed = speed;
    });
}

// The arguments are not in the order of the text table's columns. The police count goes into
// Police01Number only, and the fields not named here keep the struct's defaults.
LevelBlockNumber Row(int level, int blocks, int little = 0, int big = 0, int police = 0) {
    LevelBlockNumber row;
    row.Level = level;
    row.BlockNumber = blocks;
    row.LittleCarNumber = little;
    row.BigCarNumber = big;
    row.Police01Number = police;
    return row;
}

// A street put together by hand, without the game's scene. Nothing is placed by the constructor: a
// test first adjusts the rows or stages it cares about, then calls BuildFirstBlock or the method
// under test.
struct Builder {
    Scenario scene;
    StreeManager* street = nullptr;

    explicit Builder(int level, int randomLayouts = 0, int points = 0) {
        engine::GameObject* root = scene.object("Street");
        street = scene.object("StreeManager")->addComponent<StreeManager>();
        street->mGameLevel = level;
        street->mTeachingBlockTemplate = TestBlock("Teaching");
        // The list starts at zero but the names start at one, so level 1 is expected to take entry
        // 0, "Fixed1", and level 4 entry 3.
        for (int i = 1; i <= 4; ++i)
            street->mStreeBlockLevel.push_back(TestBlock("Fixed" + std::to_string(i)));
        for (int i = 0; i < 3; ++i)
            street->mBlockTemplate.push_back(
                TestBlock("Random" + std::to_string(i), randomLayouts, points));
        street->mEndStreetBlock = TestBlock("End");
        // Row l carries level l, for 0 to 11. Tests rely on this when they change a level's row by
        // using the level as the index.
        for (int l = 0; l < 12; ++l)
            street->mLevelBlockNumberList.push_back(Row(l, 3));
        // The bank is where the street begins. Placed at z 10, its finish is at (-25, 0, 60), so
        // the first block's origin belongs at (-25, 0, 62).
        engine::GameObject* bank = TestBlock("Bank").instantiate(&root->transform());
        bank->transform().setPosition({-25, 0, 10});
        street->mBankBlock = bank->getComponent<StreeBlock>();
        street->mVehicleBornList.resize(2);
        for (VehicleBronConfig& stage : street->mVehicleBornList) {
            stage.mVehicleGroup = {TestCar("Small", false, 30)};
            stage.mBigVehicleGroup = {TestCar("Big", true, 7)};
        }
        // Only the first stage gets this speed. It differs from the small car's 30 and the big
        // car's 7, so a spawned car's speed shows where it came from.
        street->mVehicleBornList[0].mSpeed = 11;
    }

    // A reference whose block has been destroyed tests false, hence the check before the name is
    // read.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const engine::Ref<StreeBlock>& block : street->mBlockList)
            names.push_back(block ? block->mStreeID : "gone");
        return names;
    }

    // The getaway car enters the last block.
    void EnterLast() { street->PlayerEnter(street->mBlockList.back().get()); }
};

bool IsRandom(const std::string& name) {
    return name.starts_with("Random");
}
}  // namespace

// Each case drives into the last block again and again and records what gets appended, then
// compares the sequence with the expected street.
TEST(StreeManager, ChoosesTheBlocksOfALevelAndEndsARunWithTheEndBlock) {
    struct Case {
        int level;
        int tableBlocks;  // BlockNumber of the level's row; -1: no row carries the level
        std::vector<std::string> street;  // every block placed, "R" for a random one
    };
    const Case cases[] = {
        {0, 3, {"Teaching"}},
        {1, 3, {"Fixed1", "End"}},
        {4, 3, {"Fixed4", "End"}},
        {5, 3, {"R", "R", "R", "End"}},
        {9, 1, {"R", "End"}},
        {6, -1, {"R", "End"}},            // block number 0: the end block at the first entry
        {20, 3, {"R", "R", "R", "End"}},  // past the table's 12 rows: its last row serves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Builder b(c.level);
        const auto row = static_cast<std::size_t>(c.level);
        // Level 20 has no row of its own, so the table is left as built. For -1 the row is
        // renumbered to 99 instead of removed, which keeps every other row at its index.
        const bool inTable = row < b.street->mLevelBlockNumberList.size();
        if (inTable && c.tableBlocks < 0)
            b.street->mLevelBlockNumberList[row].Level = 99;
        else if (inTable)
            b.street->mLevelBlockNumberList[row].BlockNumber = c.tableBlocks;
        // A total of 1 left standing would end the street after one random block, as at level 9.
        // The levels that expect three random blocks show that the table's number replaces it.
        b.street->mBlockTotalNum = 1;
        b.street->BuildFirstBlock();
        std::vector<std::string> placed = b.Names();
        // Eight entries are more than enough: the longest expected street has four blocks and
        // needs three entries.
        for (int entry = 0; entry < 8; ++entry) {
            const std::size_t before = b.street->mBlockList.size();
            const std::string last = b.Names().back();
            b.EnterLast();
            // Two random blocks may share a name, so growth of the list counts as well. With three
            // random blocks the list grows 1, 2, 3; the end block then leaves it at 3, and only
            // the changed name gives it away.
            if (b.Names().back() != last || b.street->mBlockList.size() != before)
                placed.push_back(b.Names().back());
        }
        for (std::string& name : placed) {
            // The draw may pick any of the three random templates, so their names are reduced to
            // one letter before comparing.
            if (IsRandom(name)) name = "R";
        }
        // Entering the end block once more appends the end block again: the test's end blocks
        // have no entrance, so the loop above counts that too; the street proper ends there.
        const auto end = std::find(placed.begin(), placed.end(), "End");
        // The first end block is kept and the rest cut. Level 0 never places one, and stepping one
        // past the end of the vector must then be avoided.
        placed.erase(end == placed.end() ? end : end + 1, placed.end());
        EXPECT_EQ(placed, c.street);
    }
}

// A block's origin is the previous finish minus its own start offset. Subtracting (0, 0, -2) moves
// the origin 2 m forward, which brings the start point exactly onto that finish.
TEST(StreeManager, PutsEachBlocksStartOnTheFinishOfTheOneBeforeUnderTheBanksParent) {
    Builder b(5);
    b.street->BuildFirstBlock();
    b.EnterLast();
    ASSERT_EQ(b.street->mBlockList.size(), 2u);
    const StreeBlock& first = *b.street->mBlockList[0];
    const StreeBlock& second = *b.street->mBlockList[1];
    const Vec3 bankFinish = b.street->mBankBlock->mFinishPoint[0]->transform().position();
    EXPECT_EQ(first.mStartPoint->transform().position(), bankFinish);
    EXPECT_EQ(first.transform().position(), bankFinish - kStartOffset);
    EXPECT_EQ(second.transform().position(),
              first.mFinishPoint[0]->transform().position() - kStartOffset);
    EXPECT_EQ(first.transform().parent(), b.street->mBankBlock->transform().parent());
    EXPECT_EQ(second.transform().parent(), b.street->mBankBlock->transform().parent());
}

// A block takes the counter's value before the counter moves on, and the first block does not move
// it. So the first two blocks both carry 0, and the third and fourth carry 1 and 2.
TEST(StreeManager, TheFirstBlockDoesNotAdvanceTheCounter) {
    Builder b(8);
    // Six blocks keep the end block out of the four placed here.
    b.street->mLevelBlockNumberList[8].BlockNumber = 6;
    b.street->BuildFirstBlock();
    EXPECT_EQ(b.street->mIndex, 0);
    std::vector<int> indices{b.street->mBlockList[0]->mIndex};
    for (int placed = 2; placed <= 4; ++placed) {
        b.EnterLast();
        indices.push_back(b.street->mBlockList.back()->mIndex);
        EXPECT_EQ(b.street->mIndex, placed - 1) << "counter = blocks placed - 1";
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 2}));
}

// The third entry places the fourth block and drops the first; the fourth entry places the fifth
// and drops the second. The list therefore stays at three from the second entry on.
TEST(StreeManager, KeepsAtMostThreeBlocksAfterAnEntryRemovingTheOldest) {
    Builder b(8);
    b.street->mLevelBlockNumberList[8].BlockNumber = 8;
    b.street->BuildFirstBlock();
    std::vector<std::size_t> alive{b.street->mBlockList.size()};
    std::vector<engine::Ref<StreeBlock>> placed{b.street->mBlockList[0]};
    for (int entry = 0; entry < 4; ++entry) {
        b.EnterLast();
        alive.push_back(b.street->mBlockList.size());
        placed.push_back(b.street->mBlockList.back());
    }
    // The world gets a frame to complete the removals before the references are tested.
    b.scene.frames(1);
    EXPECT_EQ(alive, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
    EXPECT_FALSE(placed[0]) << "the oldest went with the fourth block";
    EXPECT_FALSE(placed[1]);
    EXPECT_TRUE(placed[2]);
    EXPECT_EQ(b.street->mBlockList.front().get(), placed[2].get());

    // Entering a block that is not the last appends nothing; the delete volume leaves two.
    b.street->PlayerEnter(b.street->mBlockList.front().get());
    EXPECT_EQ(b.street->mBlockList.size(), 3u);
    // The first call takes the list from three to two; the second finds two and removes nothing.
    b.street->DeleteLastBlock();
    b.street->DeleteLastBlock();
    EXPECT_EQ(b.street->mBlockList.size(), 2u);
}

TEST(StreeManager, CountsEachBlockDrivenIntoOnceUntilTheReset) {
    Builder b(8);
    b.street->mLevelBlockNumberList[8].BlockNumber = 8;
    b.street->BuildFirstBlock();
    EXPECT_EQ(b.street->BlocksEntered(), 0);
    b.EnterLast();
    // The pointer is kept because entering this block appends a third one, after which the back of
    // the list is no longer the second block.
    StreeBlock* second = b.street->mBlockList.back().get();
    b.street->PlayerEnter(second);
    b.street->PlayerEnter(second);  // its second entrance volume
    EXPECT_EQ(b.street->BlocksEntered(), 2);
    b.EnterLast();
    EXPECT_EQ(b.street->BlocksEntered(), 3);
    b.street->ResetBlock();
    EXPECT_EQ(b.street->BlocksEntered(), 0);
}

// Small cars and police are the level's total divided by its block number, rounded up: 9 police
// over 4 blocks give 3 a block. Big cars are not divided: 3 stay 3 even over three blocks, while 4
// or 5 become 2.
TEST(StreeManager, WritesTheLevelsNumbersPerBlockIntoEveryStage) {
    struct Case {
        LevelBlockNumber row;
        int small, big, police;
    };
    const Case cases[] = {
        {Row(5, 3, 7, 5, 4), 3, 2, 2},  // 7 / 3 rounds up; 4 or more big cars give 2
        {Row(5, 3, 6, 3, 3), 2, 3, 1},
        {Row(5, 2, 1, 4, 0), 1, 2, 0},
        {Row(5, 4, 0, 0, 9), 0, 0, 3},
    };
    for (const Case& c : cases) {
        Builder b(5);
        b.street->mLevelBlockNumberList[5] = c.row;
        engine::LogCapture log;
        b.street->ResetVehicleBornList();
        for (const VehicleBronConfig& stage : b.street->mVehicleBornList) {
            EXPECT_EQ(stage.mNumber, c.small);
            EXPECT_EQ(stage.mBigNumber, c.big);
            EXPECT_EQ(stage.mPoliceNumber, c.police);
        }
        // Whole lines are compared, and exactly one may match although two stages are written, so
        // the limit is logged once per reset and not once per stage.
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), std::to_string(c.police)), 1)
            << "the police limit, logged bare";
    }
}

// The stage is the counter divided by 4, held at the last one: 3 gives stage 0, 4 gives stage 1,
// and 8 would give stage 2 but stays at 1.
TEST(StreeManager, AStageServesFourCounterValuesAndTheLastServesTheRest) {
    Builder b(5);
    b.street->mVehicleBornList[0].mPoliceNumber = 2;
    b.street->mVehicleBornList[1].mPoliceNumber = 5;
    const std::pair<int, int> cases[] = {{0, 2}, {3, 2}, {4, 5}, {7, 5}, {8, 5}, {40, 5}};
    for (const auto& [counter, police] : cases) {
        b.street->mIndex = counter;
        EXPECT_EQ(b.street->GetCurrentStreePoliceNumber(), police) << "counter " << counter;
    }
}

// A later row overrides an earlier one with the same level, so level 5 gives 7 and not 2. A level
// without a row gives 0.
TEST(StreeManager, TheBlockNumberOfALevelIsTheLastRowCarryingIt) {
    Builder b(5);
    b.street->mLevelBlockNumberList = {Row(5, 2), Row(6, 4), Row(5, 7)};
    EXPECT_EQ(b.street->GetCurrentLevelBlockNumber(5), 7);
    EXPECT_EQ(b.street->GetCurrentLevelBlockNumber(6), 4);
    EXPECT_EQ(b.street->GetCurrentLevelBlockNumber(3), 0);
}

TEST(StreeBlock, OffersMoreLayoutsAsTheStreetGrowsAndFillsTheChosenOne) {
    struct Case {
        int counter;
        int layouts;
        int candidates;  // the layouts a draw may choose
    };
    const Case cases[] = {{0, 5, 1}, {1, 5, 1}, {2, 5, 1}, {6, 5, 3}, {20, 5, 5}, {6, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        Builder b(5, c.layouts, 3);
        b.street->mIndex = c.counter;
        std::set<int> chosen;
        // The choice is random, so it is repeated until a missing candidate is very unlikely: with
        // five equally likely layouts, 60 draws miss one less than once in 100,000 runs.
        for (int draw = 0; draw < 60; ++draw) {
            StreeBlock* block =
                b.street->mBlockTemplate[0].instantiate()->getComponent<StreeBlock>();
            block->SetupBlock();
            chosen.insert(block->mCurrentSetIndex);
            for (int l = 0; l < c.layouts; ++l)
                EXPECT_EQ(
                    block->mLayoutList[static_cast<std::size_t>(l)]->gameObject().activeSelf(),
                    l == block->mCurrentSetIndex);
            engine::destroy(&block->gameObject());
        }
        EXPECT_EQ(static_cast<int>(chosen.size()), c.candidates);
        // Together with the count above, the highest index shows which layouts were drawn: three
        // different ones with 2 as the highest must be 0, 1 and 2.
        EXPECT_EQ(*chosen.rbegin(), c.candidates - 1);
        b.scene.frames(1);
    }
}

TEST(StreeBlock, SpawnsTheStagesCarsOnDistinctPointsAndStopsWhenThePointsRunOut) {
    struct Case {
        int small, big;  // asked per block
        int points;      // in the layout, for each kind
        int smallPlaced, bigPlaced;
    };
    const Case cases[] = {{2, 1, 3, 2, 1}, {5, 4, 3, 3, 3}, {0, 0, 3, 0, 0}};
    for (const Case& c : cases) {
        Builder b(5, 1, c.points);
        // The counter is still 0, so the first stage is the one that serves. Its numbers are
        // written directly, without going through the level table.
        b.street->mVehicleBornList[0].mNumber = c.small;
        b.street->mVehicleBornList[0].mBigNumber = c.big;
        StreeBlock* block = b.street->mBlockTemplate[0].instantiate()->getComponent<StreeBlock>();
        block->SetupBlock();
        const StreeBlockLayoutSet& layout = *block->mLayoutList[0];
        int small = 0;
        int big = 0;
        for (const engine::Ref<engine::GameObject>& point : layout.mVehiclePoint) {
            const auto cars = point->getComponentsInChildren<VehicleNormal>();
            ASSERT_LE(cars.size(), 1u) << "one car a point";
            for (VehicleNormal* car : cars) {
                ++small;
                EXPECT_EQ(car->mSpeed, 11.0f) << "the stage's speed";
                EXPECT_FALSE(car->mIsBigVehicle);
                EXPECT_EQ(car->transform().localPosition(), Vec3{});
            }
        }
        for (const engine::Ref<engine::GameObject>& point : layout.mBigVehiclePoint) {
            for (VehicleNormal* car : point->getComponentsInChildren<VehicleNormal>()) {
                ++big;
                EXPECT_EQ(car->mSpeed, 7.0f) << "a big car keeps its own speed";
                EXPECT_TRUE(car->mIsBigVehicle);
                // A quaternion and its negative are the same rotation, hence the absolute value.
                // The bound of 0.9999 allows a deviation of about 1.6 degrees from the quarter
                // turn.
                EXPECT_GT(std::abs(engine::Quat::dot(car->transform().localRotation(),
                                                     engine::Quat::euler(0, 90, 0))),
                          0.9999f);
            }
        }
        EXPECT_EQ(small, c.smallPlaced);
        EXPECT_EQ(big, c.bigPlaced);
    }
}

TEST(StreeBlock, ChangeBankWalksTheFiveLooksFromTheSecond) {
    Scenario scene;
    engine::GameObject* bank = scene.object("Bank");
    auto* block = bank->addComponent<StreeBlock>();
    block->mCurrentBank =
        scene.object("Hall", &bank->transform())->addComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> looks;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* look = scene.object("Look", &bank->transform());
        // All five materials are white, so only the identity of the object, compared below, tells
        // the looks apart.
        looks.push_back(engine::Material::make(engine::Color::white()));
        // The look's material sits on a child object, not on the listed object itself.
        scene.object("Materials", &look->transform())
            ->addComponent<engine::MeshRenderer>(nullptr, looks.back());
        block->mBankList.emplace_back(look);
    }
    std::vector<int> applied;
    for (int call = 0; call < 6; ++call) {
        block->ChangeBank();
        for (int i = 0; i < 5; ++i) {
            if (block->mCurrentBank->material == looks[static_cast<std::size_t>(i)])
                applied.push_back(i);
        }
    }
    // The sixth call comes round to the second look again. A call that applied none of the five
    // would leave this list short.
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST(StreeConfigs, ReadsRowsByTheirLineAndStopsAtTheFirstBadNumber) {
    // The first field is a label and the level is the second. The third line mixes spaces, a tab,
    // a plus sign, surplus fields and a carriage return, and must still read as a normal row.
    const std::string table =
        "level0,0,60,1,0,1,0,0,0,0\n"
        "short,1,2,3\n"
        " l2 , +2 , 70 ,\t2, 5,1, 1 ,2,0,0,extra,fields\r\n"
        "l3,3,80,3,-6,1,2,3,0,0\r\n"
        "l4,4,90,x,8,1,2,4,0,0\n"
        "l5,5,100,5,9,1,2,5,0,0\n";
    // Every slot starts at -1, so a field that was never written can be told from one read as 0.
    std::vector<LevelBlockNumber> levels(5, Row(-1, -1, -1, -1, -1));
    engine::LogCapture log;
    EXPECT_FALSE(StreeConfigs::ReadLevels(table, levels));
    EXPECT_EQ(log.count("StreeConfigs: line 4 field 3 is not a whole number"), 1);
    EXPECT_EQ(levels[0].Level, 0);
    EXPECT_EQ(levels[0].LevelTime, 60);
    EXPECT_EQ(levels[1].Level, -1) << "a short line is skipped but counted";
    EXPECT_EQ(levels[2].Level, 2);
    EXPECT_EQ(levels[2].LevelTime, 70);
    EXPECT_EQ(levels[2].BlockNumber, 2);
    EXPECT_EQ(levels[2].BigCarNumber, 1);
    EXPECT_EQ(levels[2].Police03Number, 0);
    EXPECT_EQ(levels[3].LittleCarNumber, -6);
    EXPECT_EQ(levels[3].Police03Number, 0) << "a carriage return is white space";
    EXPECT_EQ(levels[4].Level, 4) << "fields before the bad one are written";
    EXPECT_EQ(levels[4].LevelTime, 90);
    EXPECT_EQ(levels[4].BlockNumber, -1);
    EXPECT_EQ(levels.size(), 5u) << "lines beyond the list are not read";

    std::vector<LevelBlockNumber> two(2);
    // Two slots take the first two lines; the third line does not turn the result false.
    EXPECT_TRUE(StreeConfigs::ReadLevels("a,1,2,3,4,5,6,7,8,9\nb,2,2,3,4,5,6,7,8,9\nc,x", two));
    EXPECT_EQ(two[1].Level, 2);
}
