// The end-of-race rank list: the turning light and the pulse of the player's row while it
// shows, the collect that pays the path race's reward and moves to the next level, and the
// doubled collect after a rewarded video.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathRaceRules.h"
#include "race/CurrentRace.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/SavedAccount.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "ui/HomePanel.h"
#include "ui/RaceCelebration.h"
#include "ui/RaceEndScreens.h"
#include "ui/TrackRankList.h"
#include "ui/kit/UiKit.h"

namespace {

using engine::AdReport;

// Sets up a path race that the player has finished third, with the rank list open, and checks what
// collecting, doubling and finishing do to the account, its saved file and the race. The simulated
// network here loads and plays within a hundredth of a second; a fill rate of 1 gives ads and 0
// gives none. Its reports come from another thread, so a test waits for the report and then runs a
// frame for the game to act on it. The last test goes back to before the finish and plays the
// whole sequence from banner to interstitial.
engine::AdNetworkSettings Ads(double fillRate) {
    engine::AdNetworkSettings s;
    s.fillRate = fillRate;
    s.loadLatency = 0.01;
    s.videoLength = 0.01;
    return s;
}

// A race of a number of cars, the player at the back and the rest in three lanes ahead.
PathRaceLayout Grid(int cars) {
    PathRaceLayout layout;
    layout.opponents.clear();
    const float lanes[] = {-1.5f, 0.0f, 1.5f};
    // The player is one of the cars, so there is one opponent fewer: four cars give opponents at
    // 20, 22.5 and 25.
    for (int i = 0; i + 1 < cars; ++i)
        layout.opponents.push_back({20.0f + 2.5f * static_cast<float>(i), lanes[i % 3]});
    return layout;
}

// A path race whose player has finished third with a score of 50.7, the rank list (a row per
// car) on show, the reward table (300, 200, 100, ...), the ad manager over a simulated network
// and analytics.
struct RankListRace : PathRaceScene {
    explicit RankListRace(double fillRate = 1.0, int rows = 4)
        : PathRaceScene(Grid(rows)),
          network(scene.world.addService<engine::AdNetwork>(Ads(fillRate))) {
        // The queue and the preferences are shared between tests; reports left by an earlier
        // network must not reach this race.
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
        data->AddData("Account.Money", "1000", "");
        data->AddData("Account.GameLevel", "5", "");
        // Puts the starting balance and level on disk too, so the saves made by a collect can be
        // told apart from what was there before.
        data->SaveDataItem("Account", "Account.dat");
        scene.object("AnalyticsManager")->addComponent<AnalyticsManager>();
        ads = scene.object("AdManager")->addComponent<AdManager>();
        list = gaming->mTrackRankList.get();
        Load();
        Start();
        // Places count from zero, so 2 is third, which is worth 100 in the reward table.
        player()->mLastRank = 2;
        player()->mCarGetScore = 50.7f;
        finish().mIsFinish = true;
        finish().mPlayerLastIndex = 2;
        // As the finish line opens it; the in-race panel brings it up on its next frame.
        gaming->OnSetTrigger("RankList");
        list->Open();
        // A badge is switched on by hand so that collecting has one to clear.
        list->mKillNumMaxImageList[1]->gameObject().setActive(true);
        // Stops as soon as the list is really visible, and gives up after ten frames.
        for (int i = 0; i < 10 && !list->gameObject().activeInHierarchy(); ++i)
            scene.frames(1);
    }
    ~RankListRace() {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
    }

    PathTriggerFinish& finish() const { return *manager->mPathTriggerFinish; }
    int money() const { return data->GetAccountInt("Account.Money"); }
    int level() const { return data->GetAccountInt("Account.GameLevel"); }
    // The angle from the unturned position. An angle between two rotations is at most 180 degrees,
    // so at 2 degrees a frame it equals the whole turn only for the first 90 frames.
    float lightTurned() const {
        return engine::Quat::angle(list->mLightShow->transform().localRotation(), {});
    }
    float rowScale(int row) const {
        return list->mAllRankImageList[row]->transform().localScale().x;
    }
    bool anyBadge() const {
        for (const auto& badge : list->mKillNumMaxImageList)
            if (badge->gameObject().activeSelf()) return true;
        return false;
    }
    void after(AdReport report) {
        // Waits for the network's thread; the frame after it lets the main thread handle the
        // report.
        ASSERT_TRUE(network.waitForReports(report, 1)) << "the report never came";
        scene.frames(1);
    }

    // Bound to the service added to the scene's world, which the base class has already built when
    // this member is set.
    engine::AdNetwork& network;
    AdManager* ads = nullptr;
    TrackRankList* list = nullptr;
};

}  // namespace

TEST(RankList, TheLightTurnsAndThePlayersRowPulsesOnceASecondOnlyInTheFirstNineRows) {
    struct Case {
        int playerRow;
        bool pulses;
    };
    // Rows count from zero: 8 is the ninth and last row that pulses, 9 the tenth.
    for (const Case c : {Case{2, true}, Case{8, true}, Case{9, false}}) {
        SCOPED_TRACE(c.playerRow);
        // Twelve rows, because the default four have no row 8 or 9.
        RankListRace race(1.0, 12);
        // Changed after the list has opened, so the pulse must follow the current value and not
        // the one at opening.
        race.finish().mPlayerLastIndex = c.playerRow;
        race.scene.frames(30);
        EXPECT_NEAR(race.lightTurned(), 60, 0.1f) << "2 degrees a frame";
        // The pulse takes 60 frames: largest at 30, back to normal size at 60 and largest again at
        // 90.
        EXPECT_NEAR(race.rowScale(c.playerRow), c.pulses ? 1.1f : 1.0f, 0.02f);
        race.scene.frames(30);
        EXPECT_NEAR(race.rowScale(c.playerRow), 1.0f, 0.02f);
        race.scene.frames(30);
        EXPECT_NEAR(race.rowScale(c.playerRow), c.pulses ? 1.1f : 1.0f, 0.02f) << "again";
        // A row that is not the player's keeps its size: row 3 when the player is in row 2,
        // otherwise row 2.
        EXPECT_NEAR(race.rowScale(c.playerRow == 2 ? 3 : 2), 1.0f, 1e-5f);
    }
}

TEST(RankList, CollectPaysRewardPlusScoreRaisesTheLevelAndResetsTheRaceOnce) {
    RankListRace race;
    race.scene.seconds(1);
    // The distance and the kills are moved off their starting values so that the reset below can
    // be seen.
    race.player()->mDistanceTravelled = 260;
    race.opponent(0)->mCarKillNumber = 3;

    race.list->OnClickCollect();
    EXPECT_EQ(race.money(), 1000 + 100 + 50) << "reward 100 and score 50.7, truncated";
    EXPECT_EQ(race.level(), 6);
    EXPECT_EQ(SavedAccountValue("Money", "Account.dat"), "1150");
    EXPECT_EQ(SavedAccountValue("GameLevel", "Account.dat"), "6");
    // Collecting saves twice. The first save holds level 6 with the old balance, the second adds
    // the money, and the backup keeps the first.
    EXPECT_EQ(SavedAccountValue("GameLevel", "Account.dat.bak"), "6") << "first saved: the level";
    EXPECT_EQ(SavedAccountValue("Money", "Account.dat.bak"), "1000");
    EXPECT_FALSE(race.list->mIsStartTwinkle);
    EXPECT_FALSE(race.anyBadge()) << "the next list starts without a badge";
    EXPECT_FLOAT_EQ(race.player()->mDistanceTravelled, race.layout.playerDistance);
    EXPECT_EQ(race.opponent(0)->mCarKillNumber, 0);
    EXPECT_FALSE(race.finish().mIsFinish) << "the race is reset";

    // Taken after the collect; ten more frames must not change it.
    const float turned = race.lightTurned();
    race.scene.frames(10);
    EXPECT_FLOAT_EQ(race.lightTurned(), turned) << "the light stops with the list";

    // Both ways of being paid are tried again after the list was collected, and neither may change
    // the balance or the level.
    race.list->OnClickCollect();
    race.list->PlayDoubleRewardVideoSuccess("msg");
    EXPECT_EQ(race.money(), 1150) << "a second tap or a late video pays nothing";
    EXPECT_EQ(race.level(), 6);
    race.Load();
    EXPECT_TRUE(race.manager->mIsInitComplete) << "the next level is loaded";
}

TEST(RankList, AWatchedDoubleRewardVideoPaysTwiceTheTruncatedGain) {
    RankListRace race;
    // The video has to be loaded before the button is pressed, and rewarded before the payment is
    // checked.
    race.after(AdReport::Loaded);
    race.list->OnClickDoubleReward();
    race.after(AdReport::Rewarded);
    // The gain is cut to 150 before it is doubled, which gives 300; doubling 150.7 first would
    // have given 301.
    EXPECT_EQ(race.money(), 1000 + 2 * 150);
    EXPECT_EQ(race.level(), 6);
    EXPECT_EQ(SavedAccountValue("Money", "Account.dat"), "1300");
    EXPECT_FALSE(race.list->mIsStartTwinkle);
}

TEST(RankList, AFailedDoubleRewardVideoLeavesTheListToCollect) {
    // A fill rate of 0 means that the network has no video to offer.
    RankListRace race(0.0);
    race.scene.frames(5);
    race.list->OnClickDoubleReward();
    race.scene.frames(1);
    EXPECT_EQ(race.money(), 1000);
    EXPECT_TRUE(race.list->mIsStartTwinkle) << "still on show";
    race.list->OnClickCollect();
    // The failed video has neither paid anything nor used up the list, so the plain gain is still
    // due in full.
    EXPECT_EQ(race.money(), 1150);
}

TEST(RankList, AGainOrALevelPastTheAccountsRangeIsHeldAtItsEnd) {
    RankListRace race;
    // Only 10 below the largest int, so even an ordinary gain would overflow the balance.
    race.data->AddData("Account.Money", std::to_string(INT_MAX - 10), "");
    race.data->AddData("Account.GameLevel", std::to_string(INT_MAX), "");
    // Far beyond what an int can hold, so the score must be limited before it becomes one; in C++
    // such a conversion is undefined.
    race.player()->mCarGetScore = 1e12f;
    race.list->OnClickCollect();
    EXPECT_EQ(race.money(), INT_MAX);
    EXPECT_EQ(race.data->GetAccountInt("Account.GameLevel"), INT_MAX);
}

// The finish belongs to the player: a banner with the place, then the list two seconds later,
// and the interstitial only once the list has closed; the balance then counts up to exactly
// what collect paid.
TEST(RankList, TheFinishCelebratesOpensTheListAndTheInterstitialWaitsForCollect) {
    RankListRace race;
    // The ad request must have its answer first, so that an interstitial is ready to show at every
    // later check that none is there.
    ASSERT_TRUE(race.ads->interstitial->waitUntilAnswered());
    // This and the next lines undo what the setup did: the list is closed and the race is
    // unfinished again.
    race.gaming->OnSetTrigger("ShowPanel");  // back to the race, as before the finish
    race.list->mIsStartTwinkle = false;
    race.finish().mIsFinish = false;
    race.scene.seconds(0.5f);
    ASSERT_FALSE(race.list->gameObject().activeInHierarchy());
    PathLevelInit::mInstance->mPathFinishCameraTrigger->mIsFinish = true;
    const PathPlayer* leader = race.player();
    int ahead = 0;
    // The number of cars farther along than the player is the player's place counted from zero,
    // which the banner must show. The same pass finds the leader, whose name must head the list.
    for (const auto& car : race.manager->mPathPlayerList) {
        if (car->mDistanceTravelled > race.player()->mDistanceTravelled) ++ahead;
        if (car->mDistanceTravelled > leader->mDistanceTravelled) leader = car.get();
    }
    // Copied before the finish, so the later comparison does not depend on what happens to the
    // cars.
    const std::string leaderName = leader->mCarName;
    // Sends the finish line the player's collider directly, so the car need not drive there.
    engine::ComponentEvents::triggerEnter(
        race.finish(), *race.player()->mCarTransform->getComponent<engine::Collider>());
    race.scene.frames(2);
    const auto* celebration =
        race.gaming->gameObject().getComponentsInChildren<RaceCelebration>(true).at(0);
    EXPECT_TRUE(celebration->IsShowing());
    EXPECT_EQ(celebration->ShownRank(), ahead);
    EXPECT_FALSE(race.network.overlay()) << "no interstitial over the finish";

    // Frame by frame: the list is never drawn under the banner, not even on the frame it opens.
    for (int frame = 0; frame < 132; ++frame) {
        race.scene.frames(1);
        if (race.list->gameObject().activeInHierarchy()) {
            ASSERT_FALSE(celebration->IsShowing()) << "frame " << frame;
        }
    }
    // The loop would also pass if the list never opened, so its opening is checked here.
    EXPECT_TRUE(race.list->gameObject().activeSelf());
    EXPECT_TRUE(race.list->mIsStartTwinkle);
    EXPECT_EQ(race.list->mPlayerNameTextList[0]->text(), leaderName);
    EXPECT_FALSE(celebration->IsShowing()) << "the list takes over";
    EXPECT_FALSE(race.network.overlay()) << "no interstitial over the list";
    EXPECT_EQ(
        race.list->mOfferText->text(),
        UiKit::Term("rank_offer", engine::formatN0(double(CurrentRace::Get()->CollectGain()))));

    // Both are read before the collect, which resets the race and with it the gain.
    const long long before = race.money();
    const long long gain = CurrentRace::Get()->CollectGain();
    race.list->OnClickCollect();
    ASSERT_TRUE(race.network.overlay()) << "the interstitial comes once the list has closed";
    EXPECT_EQ(race.network.overlay()->format, engine::AdFormat::Interstitial);
    race.network.closeAd();
    // The whole gain is in the account at once; only the number on the home screen takes time to
    // reach it.
    EXPECT_EQ(race.money(), before + gain);
    const engine::Text& balance = *race.home->mMoneyText;
    race.scene.frames(2);
    EXPECT_NE(balance.text(), engine::formatN0(double(before + gain))) << "it counts";
    // Enough for the count to finish, and it must then end on the exact balance.
    race.scene.seconds(2.0f);
    EXPECT_EQ(balance.text(), engine::formatN0(double(before + gain)));
}
