// The start and the end of a street attempt: the finish volume that raises and saves the level,
// the lesson's stop and its continue, the numbered volumes' single firing and re-arming, the
// street's reset in its order with a wrecked car made ready again, and the first-play flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StreetScene.h"
#include "content/street/StreetBlocks.h"
#include "content/street/StreetCars.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/street/ResetTeachingTriger.h"
#include "modes/street/StreeBlockTeachingTrigger.h"
#include "race/CurrentRace.h"
#include "ui/GamingEscapeArrest.h"
#include "ui/GarageItem.h"
#include "ui/GaragePanel.h"
#include "ui/PlayerManager.h"
#include "ui/TipsControl.h"

namespace {
using engine::Vec3;

// The street runs along z, so z alone measures how far a car has got; the tests compare it before
// and after a wait.
float Z(const PlayerVehicles& car) {
    return car.transform().position().z;
}
}  // namespace

// Level 1 is driven to its end by the game itself: RunUntil steps the scene until the level reads
// 2 or 12 seconds are up. What the finish writes to the account, the result and the interface is
// read afterwards.
TEST(StreetFinish, TheFinishVolumeRaisesTheLevelSavesItAndHoldsTheCar) {
    StreetScene street(1, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    // Opened before the drive because the new level is logged at the moment the finish raises it.
    engine::LogCapture log;
    ASSERT_TRUE(street.RunUntil([&] { return street.street->mGameLevel == 2; }, 12.0f))
        << "the car never reached the finish; it stands at z " << Z(car);
    // The account holds its values as text, so the level is compared with "2" and not with a
    // number.
    EXPECT_EQ(street.data->GetAccountString("Account.GameLevel"), "2");
    EXPECT_EQ(street.data->GetAccountString("Account.BlockType"), "1");
    EXPECT_EQ(street.start().mIsFirstPlay, 1);
    EXPECT_TRUE(street.result()->mIsSuccess);
    // std::count compares whole lines, so only a line that is exactly "2" counts; a longer message
    // with a 2 in it does not.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "2"), 1)
        << "the new level, logged";
    EXPECT_TRUE(std::filesystem::exists(DataManager::GetSavePath("Account.dat")));
    // Compared with the result's own total instead of a fixed sum, so the check still holds when
    // the reward changes; the two must agree in the N0 format as well.
    EXPECT_EQ(street.parts.gaming->mEscapeArrest->mMoneyText->text(),
              engine::formatN0(street.result()->mTotalMoney));

    // Every axis frozen: the late step leaves the car where the finish stopped it.
    EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeAll);
    // Taken once the car is already frozen, so the second that follows measures drift alone and
    // not the last of the braking.
    const Vec3 stopped = car.transform().position();
    street.scene.seconds(1.0f);
    EXPECT_LT((car.transform().position() - stopped).length(), 0.01f);
    EXPECT_TRUE(CurrentRace::Get()->IsFinish());
}

// Needs no street and no physics steps: the enter events are delivered by hand, which makes their
// order exact.
TEST(StreetFinish, ANumberedVolumeFiresOnceUntilItsReArmVolumeIsEntered) {
    Scenario scene;
    engine::GameObject* car = scene.object("Car");
    car->setTag("Player");
    auto* collider = car->addComponent<engine::BoxCollider>();
    engine::GameObject* other = scene.object("Traffic");
    other->setTag("NormalCar");
    auto* traffic = other->addComponent<engine::BoxCollider>();
    auto* volume = scene.object("Volume")->addComponent<StreeBlockTeachingTrigger>();
    volume->mTriggerID = 2;  // fires with no step of its own
    auto* rearm = scene.object("ReArm")->addComponent<ResetTeachingTriger>();
    // The re-arming volume acts on the one volume it is linked to, so the link has to be set
    // before its event is delivered.
    rearm->mStreeBlockTeachingTrigger = volume;

    // Traffic goes in first, while the volume is still unfired. After the player's entry the flag
    // would be true already and a wrongly accepted traffic car would not show.
    engine::ComponentEvents::triggerEnter(*volume, *traffic);
    EXPECT_FALSE(volume->mIsTrigger) << "only the getaway car fires it";
    engine::ComponentEvents::triggerEnter(*volume, *collider);
    EXPECT_TRUE(volume->mIsTrigger);
    // Traffic is used on purpose: the same collider that could not fire the volume can re-arm it,
    // so the re-arming has no tag condition.
    engine::ComponentEvents::triggerEnter(*rearm, *traffic);
    EXPECT_FALSE(volume->mIsTrigger) << "anything entering re-arms it";
}

// Level 0 brings the lesson. The car must be frozen while the tips are up, and must drive on by
// itself once the second continue has ended the lesson.
TEST(StreetLesson, TheFirstLessonHoldsTheCarUntilTheTipsAreWalkedThrough) {
    StreetScene street(0, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    TipsControl& tips = *TipsControl::mInstance;
    ASSERT_TRUE(street.RunUntil([&] { return tips.mIsTeaching; }, 5.0f))
        << "no lesson at z " << Z(car);
    EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeAll);
    // The next line indexes the first tip, so an empty list has to end the test here.
    ASSERT_FALSE(tips.mTeachingTips.empty());
    EXPECT_TRUE(tips.mTeachingTips[0]->activeSelf());
    EXPECT_FALSE(tips.mFirstContinueButton->gameObject().activeSelf());
    // The baseline for both later checks: within 0.01 m of it during the pause, more than 10 m
    // beyond it after the lesson.
    const float held = Z(car);
    // A tenth of a second more than the button's half-second delay, so the check does not fall on
    // the very frame it appears.
    street.scene.seconds(0.6f);
    EXPECT_TRUE(tips.mFirstContinueButton->gameObject().activeSelf()) << "half a second later";
    street.scene.seconds(1.0f);
    EXPECT_NEAR(Z(car), held, 0.01f) << "paused";

    // Two continues end this lesson. The same 0.6 s is waited between them as before the first, so
    // the second is not pressed before its button can be up.
    tips.OnTurmContinue();
    street.scene.seconds(0.6f);
    tips.OnTurmContinue();
    EXPECT_FALSE(tips.mIsTeaching);
    street.scene.seconds(1.0f);
    EXPECT_GT(Z(car), held + 10) << "and on it goes";
}

// The street is first brought into a state the reset has to undo: a block entered, a wrecked car,
// a stopped camera and an account level that differs from the running one.
TEST(StreetReset, RebuildsTheStreetInOrderAndMakesAWreckedCarReady) {
    StreetScene street(5, StreetScene::With::Interface);
    street.BreakOut();
    // Used only up to the reset. Afterwards the car is asked for again, so the checks look at
    // whichever vehicle the street holds by then.
    PlayerVehicles* wreck = &street.car();
    street.street->PlayerEnter(street.street->mBlockList.back().get());
    // A marker value: it must still be 3 after the reset and become 1 only with the next
    // break-out, which shows which of the two steps sets the count.
    street.street->mBlockTotalNum = 3;
    wreck->IAmDead(wreck->transform().position());
    // The camera is switched off, and seen to be off, so that finding it on after the reset proves
    // the reset did it.
    CurrentRace::Get()->StopRaceCamera();
    EXPECT_FALSE(street.street->mPlayerCamera->mIsUpdate);
    street.scene.frames(5);

    // The street was built for level 5 while the account now says 2. A reset that kept its own
    // level would build a block other than "level2" below.
    street.data->AddData("Account.GameLevel", "2", "");  // raised elsewhere meanwhile
    CurrentRace::Get()->ResetBlock();
    // The reset is given three frames to finish before anything is read.
    street.scene.frames(3);
    PlayerVehicles& car = street.car();
    EXPECT_TRUE(street.street->mPlayerCamera->mIsUpdate);
    EXPECT_FALSE(car.mIsGameStart);
    EXPECT_FALSE(car.mIsDead);
    EXPECT_FALSE(car.mIsControling) << "held at the bank again";
    EXPECT_TRUE(street.start().mIsControlPlayer);
    // Only asks that some axis is held; which ones are frozen at the bank is left open.
    EXPECT_NE(car.mRigidBody->constraints(), engine::FreezeNone);
    EXPECT_EQ(PlayerManager::mInstance->mPlayerVehicles.get(), &car) << "the garage's vehicle";
    EXPECT_EQ(street.street->mGameLevel, 2) << "read from the account";
    // Block 0 is read next, so the size must be certain first; 1 also shows that no block of the
    // old street is left in the list.
    ASSERT_EQ(street.street->mBlockList.size(), 1u);
    EXPECT_EQ(street.street->mBlockList[0]->mStreeID, "level2");
    EXPECT_EQ(street.street->mIndex, 0);
    EXPECT_EQ(street.street->mBlockTotalNum, 3) << "left for the start to set";
    EXPECT_LT((car.transform().position() - street.start().mBreakOutPoint->transform().position())
                  .length(),
              0.01f);

    // A ready-looking car is not enough: the second break-out has to set the block count and
    // really move the car, here by more than 20 m in a second.
    street.BreakOut();
    EXPECT_EQ(street.street->mBlockTotalNum, 1);
    const float z = Z(car);
    street.scene.seconds(1.0f);
    EXPECT_GT(Z(car), z + 20) << "the car drives again";
}

// StartGame is called a second time on the same street. A flag kept from the first start would
// stay 0 although the account has changed to "1".
TEST(StreetStart, TheFirstPlayFlagIsReadFromTheAccountAtEachStart) {
    StreetScene street(3);
    EXPECT_EQ(street.start().mIsFirstPlay, 0);
    street.data->AddData("Account.BlockType", "1", "");
    street.start().StartGame();
    EXPECT_EQ(street.start().mIsFirstPlay, 1);
}

// Plays two levels in one scene: the lesson raises level 0 to 1, the home button rebuilds the
// street as "level1", and winning that raises it to 2. Leftovers of the first run would show up in
// the second.
TEST(StreetFinish, AfterTheLessonsFinishTheHomeStepBuildsTheNextLevelWhichCanBeWonToo) {
    StreetScene street(0, StreetScene::With::Interface);
    street.BreakOut();
    TipsControl& tips = *TipsControl::mInstance;
    ASSERT_TRUE(street.RunUntil([&] { return tips.mIsTeaching; }, 5.0f));
    street.scene.seconds(0.6f);
    tips.OnTurmContinue();
    street.scene.seconds(0.6f);
    tips.OnTurmContinue();
    ASSERT_TRUE(street.RunUntil([&] { return street.street->mGameLevel == 1; }, 10.0f));

    // Opened only after the first win, so the detection line counted at the end must come from the
    // second drive.
    engine::LogCapture log;
    street.parts.gaming->OnClickHome();
    street.scene.frames(3);
    ASSERT_EQ(street.street->mBlockList.size(), 1u);
    EXPECT_EQ(street.street->mBlockList[0]->mStreeID, "level1");
    street.BreakOut();
    // The failure message gives all three coordinates and the block count, which tells a car that
    // fell or drifted off from one that ran out of street.
    ASSERT_TRUE(street.RunUntil([&] { return street.street->mGameLevel == 2; }, 12.0f))
        << "no second finish; the car stands at z " << Z(street.car()) << " y "
        << street.car().transform().position().y << " x " << street.car().transform().position().x
        << ", blocks " << street.street->mBlockList.size();
    EXPECT_GE(log.count("检测到了玩家"), 1);
    EXPECT_EQ(street.data->GetAccountString("Account.GameLevel"), "2");
}

// A body that kept gathering downward speed while held would be thrown through the road on
// release. The long wait gives such a build-up time to show.
TEST(StreetStart, ACarHeldLongAtTheBankStaysOnTheRoadWhenLetGo) {
    StreetScene street(1);
    street.scene.seconds(10.0f);  // the home screen stays up a while
    // Compared exactly and not within a tolerance: a held car must have no velocity at all,
    // however small.
    EXPECT_EQ(street.car().mRigidBody->velocity(), Vec3{});
    street.BreakOut();
    street.scene.seconds(1.0f);
    // Half a metre of slack lets the car settle on its wheels but still fails when it drops
    // through the road.
    EXPECT_GT(street.car().transform().position().y, -0.5f);
    EXPECT_GT(Z(street.car()), 30.0f);
}

TEST(StreetStart, SelectingAGarageVehiclePutsItsGetawayCarInTheStreet) {
    StreetScene street(1, StreetScene::With::Interface);
    ASSERT_NE(street.parts.garage, nullptr);
    const std::vector<engine::Ref<GarageItem>>& cards = street.parts.garage->mItemList;
    // Cards 0, 1 and 2 stand for the owned, the unowned and the newly bought vehicle, so fewer
    // than three would make the indexing below invalid.
    ASSERT_GE(cards.size(), 3u);
    // A car is recognised by the template it was instantiated from, so comparing prefabs tells
    // which vehicle is in the street.
    EXPECT_EQ(street.car().gameObject().prefab(), StreetGetawayTemplate(0)) << "the first, owned";
    // The purchase is written straight into the account under the card's name. UpdateGarage
    // follows before the click, so that the cards are brought up to date first.
    street.data->AddData("Account.Vehicle." + cards[2]->mName, "1", "");  // bought
    street.parts.garage->UpdateGarage();
    cards[2]->OnClickPreview();
    street.scene.frames(1);
    EXPECT_EQ(street.car().gameObject().prefab(), StreetGetawayTemplate(2));
    EXPECT_EQ(PlayerManager::mInstance->mPlayerVehicles.get(), &street.car());
    // One not owned is only previewed: the car stays.
    cards[1]->OnClickPreview();
    // The same single frame that was enough for the swap above; if the unowned car were going to
    // replace the current one, it would be there by now.
    street.scene.frames(1);
    EXPECT_EQ(street.car().gameObject().prefab(), StreetGetawayTemplate(2));
}
