// The in-race panel and its result widget as a player meets them: live ranks and the leader's
// crown during a race, the progress bar and its icons, the crash figures, the arrest count, the
// home step's money, the next bank, the way back after a crash and the panel's overlays.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/anim/Animator.h"
#include "engine/core/FileIO.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Prefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathRaceRules.h"
#include "support/TempDataFolder.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "tests/src/ui/HomeScene.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/GamingPanelLook.h"
#include "ui/GamingResult.h"

namespace {

// Runs the in-race panel and its result widget inside built scenes, then compares the shown texts,
// icons, overlays and saved values with worked-out figures. Race tests hold the cars still, set
// distances by hand and run a frame, on which the widget ranks the cars and redraws. Money, arrest
// and home tests use the home scene with a temporary data folder, since those steps also save.
// Overlay tests fire triggers at a panel placed alone and look at which screens are active.
int Digits(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (c != ',') digits += c;
    return std::stoi(digits);
}

engine::Text* AddText(Scenario& scene, engine::Transform& parent, const std::string& name) {
    return scene.object(name, &parent)->addComponent<engine::Text>();
}

// A path race with the main interface's result widget.
struct RaceWithResult : PathRaceScene {
    using PathRaceScene::PathRaceScene;

    // Starts the race with every car held where it stands, so distances only change by hand,
    // and lets the in-race panel pop in all the way.
    void StartHeld() {
        Load();
        Start();
        for (const engine::Ref<PathPlayer>& car : manager->mPathPlayerList)
            car->mIsPause = true;
        scene.seconds(0.3f);
    }
    void Place(const std::vector<float>& distances) {
        // A shorter list moves just the first cars and leaves the rest where they are, so one
        // value moves the player alone. The list must not be longer than the race's car list.
        for (std::size_t i = 0; i < distances.size(); ++i)
            manager->mPathPlayerList[i]->mDistanceTravelled = distances[i];
    }
    std::string rank(int car) const {
        return manager->mPathPlayerList[car]->mCurrentRankingText->text();
    }
    bool crowned(int car) const { return manager->mPathPlayerList[car]->mSelfCrown->activeSelf(); }
};

TEST(GamingResult, LiveRanksFollowTheDistancesAndTiesGoToTheEarlierCar) {
    RaceWithResult s;
    s.StartHeld();
    s.player()->mCarKillNumber = 2;

    struct Case {
        std::vector<float> distances;  // player, then the three opponents
        std::vector<std::string> ranks;
        int leader;
    };
    const std::vector<Case> cases{
        {{100, 200, 300, 400}, {"4th", "3rd", "2nd", "1st"}, 3},
        {{500, 200, 300, 400}, {"1st", "4th", "3rd", "2nd"}, 0},
        // The player and an opponent level: the player, earlier in the list, is ahead.
        {{300, 300, 100, 50}, {"1st", "2nd", "3rd", "4th"}, 0},
        // Two opponents level in the lead: the earlier one leads.
        {{10, 400, 400, 20}, {"4th", "1st", "2nd", "3rd"}, 1},
    };
    for (const Case& c : cases) {
        s.Place(c.distances);
        s.scene.frames(1);
        for (int car = 0; car < 4; ++car) {
            EXPECT_EQ(s.rank(car), c.ranks[car]) << "car " << car << ", leader " << c.leader;
            // The stored rank counts from 0 and the text from 1: "4th" is read as 4, since stoi
            // stops at the first letter, and gives 3.
            EXPECT_EQ(s.manager->mPathPlayerList[car]->mLastRank, std::stoi(c.ranks[car]) - 1);
            EXPECT_EQ(s.crowned(car), car == c.leader) << "car " << car;
        }
        EXPECT_EQ(s.result->mCurrentFirstPlayer, c.leader);
        EXPECT_EQ(s.result->mRankingText->text(), c.ranks[0]);
        EXPECT_EQ(s.result->mCurrentKillNumText->text(), "2");
        // An entry left in this list would push every car down on the next frame, as a test below
        // shows.
        EXPECT_TRUE(s.manager->mPathTriggerFinish->mLastCarRank.empty())
            << "the widget empties the ranking it read";
    }
    // A wrecked player holds no place, though the others go on being ranked; a revive brings it
    // back.
    s.player()->mIsDeath = true;
    s.Place({500, 200, 300, 400});
    s.scene.frames(1);
    EXPECT_EQ(s.result->mRankingText->text(), "");
    // The wreck loses its text but still takes up its place in the order: at 500 it is ahead, so
    // the car at 400 stays second and does not move up.
    EXPECT_EQ(s.rank(3), "2nd");
    s.player()->mIsDeath = false;
    s.scene.frames(1);
    EXPECT_EQ(s.result->mRankingText->text(), "1st");
    // A real crash also stops the race, so nothing is ranked while the fail card shows; the
    // wreck's place still goes.
    s.player()->mIsDeath = true;
    PathRace::SetGameStart(false);
    s.scene.frames(1);
    EXPECT_EQ(s.result->mRankingText->text(), "");
}

TEST(GamingResult, CarsSharingANameBothTakeTheLaterOfTheirRanks) {
    RaceWithResult s;
    s.StartHeld();
    auto car = [&](int k) -> PathPlayer& { return *s.manager->mPathPlayerList[k]; };
    // Kept so that the rename can be undone at the end, when the ranks must separate again.
    const std::string own = car(3).mCarName;
    s.Place({100, 400, 200, 300});
    s.scene.frames(1);
    EXPECT_EQ(s.rank(1), "1st");
    EXPECT_TRUE(s.crowned(1));

    // Renamed during the race: each rank goes to every car of the ranked name, in rank order.
    car(3).mCarName = car(1).mCarName;
    // By distance the order is car 1, car 3, car 2, car 0. The first rank goes to both cars of the
    // shared name, then the second rank overwrites it on both, which leaves two cars on "2nd" and
    // none on "1st".
    s.scene.frames(1);
    for (int k : {1, 3}) {
        EXPECT_EQ(s.rank(k), "2nd") << "car " << k;
        EXPECT_EQ(car(k).mLastRank, 1);
        EXPECT_FALSE(s.crowned(k)) << "crowned for first, then uncrowned for second";
    }
    EXPECT_EQ(s.result->mCurrentFirstPlayer, 3) << "the last car of the leading name";
    EXPECT_EQ(s.rank(2), "3rd");
    EXPECT_EQ(s.rank(0), "4th");

    car(3).mCarName = own;
    s.scene.frames(1);
    EXPECT_EQ(s.rank(1), "1st");
    EXPECT_EQ(s.rank(3), "2nd");
    EXPECT_TRUE(s.crowned(1));
    EXPECT_EQ(s.result->mCurrentFirstPlayer, 1);
}

TEST(GamingResult, ARankingLeftAtTheFinishLineIsReadBeforeTheFramesOwn) {
    RaceWithResult s;
    s.StartHeld();
    s.Place({400, 300, 200, 100});
    PathTriggerFinish& finish = *s.manager->mPathTriggerFinish;
    // The entry is put in before the frame adds its own four, so the list reads car 3, car 0, car
    // 1, car 2, car 3. The player slips to second, and car 3 is first given "1st" and then "5th".
    // Order in the list decides, not the zeros in the entry.
    finish.mLastCarRank.push_back({s.manager->mPathPlayerList[3]->mCarName, 0, 0, 0, {}});
    s.scene.frames(1);
    EXPECT_EQ(s.rank(0), "2nd");
    EXPECT_EQ(s.rank(3), "5th");
    EXPECT_EQ(s.result->mCurrentFirstPlayer, 3);
    EXPECT_FALSE(s.crowned(0));
    EXPECT_TRUE(finish.mLastCarRank.empty());
    // The leftover went with the list when it was emptied, so the error lasts a single frame.
    s.scene.frames(1);
    EXPECT_EQ(s.rank(0), "1st");
    EXPECT_TRUE(s.crowned(0));
}

TEST(GamingResult, RanksStopWithTheFinishAndBeforeTheStart) {
    RaceWithResult s;
    s.Load();
    // Whatever text loading leaves is taken as the reference, so the test does not depend on what
    // that text is.
    const std::string before = s.rank(0);
    s.Place({100, 200, 300, 400});
    s.scene.frames(1);
    EXPECT_EQ(s.rank(0), before) << "no race, no ranks";

    s.StartHeld();
    s.Place({100, 200, 300, 400});
    s.scene.frames(1);
    EXPECT_EQ(s.rank(0), "4th");
    s.manager->mPathTriggerFinish->mIsFinish = true;
    // At 900 the player would be first if ranking still ran, so an unchanged "4th" proves that it
    // has stopped.
    s.Place({900, 200, 300, 400});
    s.scene.frames(1);
    EXPECT_EQ(s.rank(0), "4th") << "the finish line's final ranking stays as it was";
}

TEST(GamingResult, RankTextsAndClockTexts) {
    // 11, 12, 13 and 111 take "th" although they end in 1, 2 or 3, while 21, 22, 23 and 101 follow
    // their last digit again.
    const std::vector<std::pair<int, std::string>> ranks{
        {1, "1st"},   {2, "2nd"},     {3, "3rd"},    {4, "4th"},   {11, "11th"},
        {12, "12th"}, {13, "13th"},   {16, "16th"},  {21, "21st"}, {22, "22nd"},
        {23, "23rd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [position, text] : ranks)
        EXPECT_EQ(GamingResult::RankText(position), text);
    {
        // Each language words its ordinals in the shipped terms.
        struct BackToEnglish {
            // Resets the language when the block ends, so that later tests do not inherit Chinese.
            ~BackToEnglish() { engine::Localization::reset(); }
        } restore;
        engine::Localization::setCurrentLanguage("Chinese");
        EXPECT_EQ(GamingResult::RankText(1), "第1名");
        EXPECT_EQ(GamingResult::RankText(12), "第12名");
    }
    // Minutes are not carried into hours: 3661 seconds are 61 * 60 + 1 and show as 61:01.
    const std::vector<std::pair<int, std::string>> clocks{
        {75, "01:15"}, {600, "10:00"}, {5, "00:05"}, {0, "00:00"}, {599, "09:59"}, {3661, "61:01"}};
    for (const auto& [seconds, text] : clocks)
        EXPECT_EQ(GamingResult::FormatTwoTime(seconds), text) << seconds;
}

TEST(GamingResult, TheBarFollowsThePlayerAndTheIconsRideOnIt) {
    RaceWithResult s;  // a 1000 m path
    s.StartHeld();
    s.Place({500, 200, 800, 100});
    s.player()->mCarKillNumber = 3;
    // The player's icon rides under the bar on the left marker's height, the leader's over it on
    // the right one's.
    const engine::Vec3 min = s.result->mMin->transform().position();
    const engine::Vec3 max = s.result->mMax->transform().position();
    const float span = max.x - min.x;
    // These two must hold for the rest to mean anything: with the markers close together or level,
    // the positions and heights below could not tell one icon from the other.
    ASSERT_GT(span, 100.0f);
    ASSERT_GT(max.y, min.y);

    // Read and not assumed to be 0, because the bar has already been moving during the start. The
    // fill closes ten times the frame time of its gap: 10 / 60 is a sixth, and 10 * 0.1 closes it
    // completely.
    const float before = s.result->mProgressBarImage->fillAmount();
    s.scene.frames(1);  // a sixtieth of a second closes a sixth of the gap
    const float afterOne = s.result->mProgressBarImage->fillAmount();
    EXPECT_NEAR(afterOne, before + (0.5f - before) / 6.0f, 1e-4f);
    EXPECT_NEAR(s.result->mProgressIconImage->transform().position().x, min.x + span * afterOne,
                1e-2f);
    EXPECT_FLOAT_EQ(s.result->mProgressIconImage->transform().position().y, min.y);
    // Car 2 leads with 800 of 1000 m. Its icon jumps straight to 0.8, whereas the player's icon
    // rides on the smoothed fill.
    const engine::Vec3 leader = s.result->mProgressFirstIconImage->transform().position();
    EXPECT_NEAR(leader.x, min.x + span * 0.8f, 1e-2f) << "the leader's icon shows its own share";
    EXPECT_FLOAT_EQ(leader.y, max.y);

    // A second driver over the same world, used for its longer frame.
    engine::HeadlessDriver slow(s.scene.world, 0.1f);
    slow.runFrames(1);  // a frame of a tenth of a second or more goes all the way
    EXPECT_FLOAT_EQ(s.result->mProgressBarImage->fillAmount(), 0.5f);
    EXPECT_EQ(s.result->mDieCompletedText->text(), "50% Completed");
    EXPECT_EQ(s.result->mDieKillText->text(), "kills 3");
    EXPECT_NEAR(s.result->mProgressIconImage->transform().position().x, min.x + span * 0.5f, 1e-2f);
}

TEST(GamingResult, TheCompletedShareRoundsUp) {
    RaceWithResult s;
    s.StartHeld();
    // Frames of a tenth of a second leave no smoothing in the way, so each distance settles in one
    // frame. 1 m of 1000 is 0.1% and shows as 1%, 999 m is 99.9% and shows as 100%, and an exact 0
    // stays 0.
    engine::HeadlessDriver slow(s.scene.world, 0.1f);
    const std::vector<std::pair<float, std::string>> cases{
        {1.0f, "1% Completed"}, {0.0f, "0% Completed"}, {999.0f, "100% Completed"}};
    for (const auto& [distance, text] : cases) {
        s.Place({distance});
        slow.runFrames(1);
        EXPECT_EQ(s.result->mDieCompletedText->text(), text) << distance;
    }
}

TEST(GamingResult, StartShowsTheLevelAboutToBePlayed) {
    RaceWithResult s;
    s.data->AddData("Account.GameLevel", "6", "");
    s.Load();
    s.Start();
    EXPECT_EQ(s.result->mCheckPointText->text(), "7");
    s.data->AddData("Account.GameLevel", "2147483647", "");
    // Called without loading again, so StartGame() has to read the saved level afresh. One more
    // than this value does not fit an int, which is why the level is shown as it stands.
    s.result->StartGame();
    EXPECT_EQ(s.result->mCheckPointText->text(), "2147483647") << "the last level, not a wrap";
}

TEST(GamingResult, ASecondRobberyCountsOnFromTheMoneyShown) {
    Scenario scene;
    auto* result = scene.object("GamingResult")->addComponent<GamingResult>();
    result->mMoneyText = AddText(scene, result->transform(), "Money");
    result->RobberyMoney(1000);
    EXPECT_FLOAT_EQ(result->mTotalMoney, 11000);
    scene.seconds(0.5f);
    const float halfway = result->mCurrentMoney;
    // The count takes a second, so half of 11000 is due. The margin of 200 covers being one frame
    // out, about 11000 / 60 = 183.
    EXPECT_NEAR(halfway, 5500, 200);

    result->RobberyMoney(1000);
    scene.seconds(0.5f);
    // The second robbery raises the total by its 1000 to 12000, and the count restarts from the
    // amount shown. From 5500, half a second covers half the way to 12000 and gives 8750.
    EXPECT_NEAR(result->mCurrentMoney, (halfway + 12000) / 2, 200)
        << "the new count starts where the old one was, not from 0 or 11000";
    scene.seconds(0.6f);
    EXPECT_FLOAT_EQ(result->mCurrentMoney, 12000);
    EXPECT_EQ(result->mMoneyText->text(), "12,000");
}

// Count of analytics log lines naming the event exactly.
int Reported(const std::string& event) {
    // A log that cannot be read counts as no reports. The quotes around the name keep a longer
    // event name from matching a shorter one. Each occurrence counts, so the arrest test compares
    // multiples of what one arrest writes.
    const std::string log = engine::FileIO::read(engine::AnalyticsSink::logPath()).value_or("");
    int count = 0;
    for (std::size_t at = log.find('"' + event + '"'); at != std::string::npos;
         at = log.find('"' + event + '"', at + 1))
        ++count;
    return count;
}

TEST(GamingPanel, ArrestsCountUpToFifteenAndReportTheirOnceOnlyKeyOnce) {
    // Declared before the scene, so the folder is set up first and removed last.
    TempDataFolder data("gaming");
    HomeScene s;
    GamingResult* result = s.result;

    s.gaming->UnderArrest();
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 1);
    EXPECT_EQ(engine::Prefs::getString("game_over_1"), "1");
    EXPECT_FALSE(result->mIsGaming);
    const int perArrest = Reported("under_arrest_popup");
    EXPECT_GT(perArrest, 0);

    // Jumps close to the limit, so that the next two arrests give 14 and 15 and the two after them
    // test the stop.
    engine::Prefs::setInt("UnderArrest", 13);
    s.gaming->UnderArrest();
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 14);
    s.gaming->UnderArrest();
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 15);
    EXPECT_FALSE(s.analytics->SingleEvent("game_over_15")) << "the 15th arrest set the key";
    s.gaming->UnderArrest();
    s.gaming->UnderArrest();
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 15) << "the count stops at 15";
    EXPECT_FALSE(engine::Prefs::hasKey("game_over_16"));
    EXPECT_EQ(Reported("under_arrest_popup"), 5 * perArrest) << "every arrest is reported";
    // This counter follows the five calls made so far and ignores the stored value that the test
    // overwrote.
    EXPECT_EQ(s.ui->mUnderArrestTimes, 5);

    // Adding 1 here would overflow, so the limit has to be applied without relying on the sum.
    engine::Prefs::setInt("UnderArrest", std::numeric_limits<int>::max());
    s.gaming->UnderArrest();
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 15) << "a stored count at the int limit";
}

TEST(GamingPanel, HomeStepCountsTheMoneyUpAndSavesTheTruncatedSum) {
    TempDataFolder data("gaming");
    HomeScene s({}, 1000);
    GamingResult* result = s.result;
    result->mTotalMoney = 250.6f;

    s.gaming->OnClickHome();
    // The sum is 1000 + 250.6 = 1250.6. The saved value drops the fraction, while the number on
    // screen ends rounded up at 1251.
    EXPECT_EQ(SavedAccountValue("Money"), "1250") << "saved at once, truncated";
    s.scene.seconds(1.0f);
    const int midway = Digits(s.moneyShown());
    // The count takes about two seconds, so after one it should be near 1125; the bounds allow for
    // uneven steps but not for a count that has finished or not begun.
    EXPECT_GT(midway, 1050);
    EXPECT_LT(midway, 1200);
    s.scene.seconds(1.1f);
    EXPECT_EQ(s.moneyShown(), "1,251") << "the count ends on the sum rounded up";
    EXPECT_FLOAT_EQ(result->mTotalMoney, 250.6f) << "the robbery total is left as it was";
    EXPECT_TRUE(s.shown("Body/Start")) << "the home panel is back";
}

TEST(GamingPanel, NextBankPaysThenStartsTheNextLevelsCountdown) {
    TempDataFolder data("gaming");
    HomeScene s({}, 1000);
    s.result->mTotalMoney = 500;

    s.gaming->OnClickNextBank();
    // Two frames are about 0.03 s, enough for the payment but short of the tenth of a second; the
    // 0.15 s below carries it past.
    s.scene.frames(2);
    EXPECT_EQ(SavedAccountValue("Money"), "1500");
    EXPECT_FALSE(s.home->mIsClick) << "the countdown waits a tenth of a second";
    s.scene.seconds(0.15f);
    EXPECT_TRUE(s.home->mIsClick) << "the next level's countdown runs";
}

TEST(GamingPanel, BackToStartAfterACrashResetsTheLevel) {
    RaceWithResult s;
    s.Load();
    s.Start();
    s.scene.seconds(2.0f);
    // The car must really have left the start, or the reset below would have nothing to undo.
    ASSERT_GT(s.player()->mDistanceTravelled, s.player()->mStartPoint + 1.0f);
    s.player()->mCarKillNumber = 2;
    s.home->mIsGameStart = false;  // as the player's crash leaves it
    engine::GameObject* fail = &s.gaming->mPathPlayerFail->gameObject();
    fail->setActive(true);  // the fail screen the crash brought up

    s.gaming->OnClickBackStart();
    // The level is loaded again before anything is compared, and the fail screen's pointer is
    // still used afterwards, as the panel outlives the reload.
    s.Load();
    EXPECT_FLOAT_EQ(s.player()->mDistanceTravelled, s.player()->mStartPoint);
    EXPECT_EQ(s.player()->mCarKillNumber, 0);
    EXPECT_FLOAT_EQ(s.result->mProgressBarImage->fillAmount(), 0);
    EXPECT_FALSE(fail->activeSelf());
}

// The panel as the main interface places it, with its overlays under the body.
struct PlacedPanel {
    Scenario scene;
    GamingPanel* panel = nullptr;
    explicit PlacedPanel() {
        panel = PlacePanel<GamingPanel>(scene.object("Canvas")->transform(), "GamingPanel");
        panel->mAnimator->setController(GamingPanelController());
        engine::Transform& body = *panel->transform().find("Body");
        // The names matter, because the panel and the tests find overlays by their path under the
        // body.
        for (const char* overlay : {"PathPlayerFail", "TrackRankList"})
            scene.object(overlay, &body);
        BuildStreetEndScreens(*panel, body);
        scene.frames(1);
    }
    bool shown(const std::string& path) const {
        engine::Transform* t = panel->transform().find(path);
        // A path that does not exist reads as hidden, just like an inactive object. The trigger
        // test is protected from a misspelt name because it also expects each overlay to be shown
        // once.
        return t && t->gameObject().activeInHierarchy();
    }
    void fire(const std::string& trigger) {
        panel->OnSetTrigger(trigger);
        // Two frames let the animator take the trigger and apply the new state before anything is
        // checked.
        scene.frames(2);
    }
};

TEST(GamingPanel, EachTriggerShowsItsOneOverlayAndShowOrHideClosesThem) {
    PlacedPanel p;
    const std::vector<std::string> overlays{"PathPlayerFail",     "TrackRankList",
                                            "GamingUnderArrest",  "GamingAdmitGuilt",
                                            "GamingEscapeArrest", "GamingWinLawsuit"};
    const std::vector<std::pair<std::string, std::string>> triggers{
        {"ReLife", "PathPlayerFail"},           {"RankList", "TrackRankList"},
        {"UnderArrest", "GamingUnderArrest"},   {"AdmitGuilt", "GamingAdmitGuilt"},
        {"EscapeArrest", "GamingEscapeArrest"}, {"WinLawsuit", "GamingWinLawsuit"}};
    EXPECT_FALSE(p.shown("Body"));
    for (const auto& [trigger, overlay] : triggers) {
        // Going back to the racing display between triggers closes the previous overlay, so each
        // round starts clean and order does not matter.
        p.fire("ShowPanel");
        for (const std::string& o : overlays)
            EXPECT_FALSE(p.shown("Body/" + o)) << o << " on the racing display";
        p.fire(trigger);
        for (const std::string& o : overlays)
            EXPECT_EQ(p.shown("Body/" + o), o == overlay) << o << " after " << trigger;
    }
    p.fire("HidePanel");
    // Hiding is played out over time, so the body goes inactive only after a while and not on the
    // trigger's frames.
    p.scene.seconds(0.3f);
    EXPECT_FALSE(p.shown("Body"));
    p.fire("ShowPanel");
    EXPECT_FALSE(p.shown("Body/GamingEscapeArrest")) << "hiding closed the last overlay";
}

TEST(GamingPanel, ArrestChoicesLeadBackHomeOrToTheAdmitGuiltPanel) {
    TempDataFolder data("gaming");
    HomeScene s;

    s.gaming->UnderArrest();
    s.scene.frames(2);
    EXPECT_EQ(s.gaming->mAnimator->currentState(), "UnderArrest");
    s.gaming->OnClickAdmitGuilt();
    s.scene.frames(2);
    EXPECT_EQ(s.gaming->mAnimator->currentState(), "AdmitGuilt");
    EXPECT_GT(Reported("under_arrest_admit_guilt"), 0);
    s.gaming->OnHideAdmitGuilt();
    s.scene.frames(2);
    // The panel is still on its way out here, yet the home panel is already showing: the two
    // overlap and do not wait for each other.
    EXPECT_EQ(s.gaming->mAnimator->currentState(), "Hiding");
    EXPECT_TRUE(s.shown("Body/Start")) << "the home panel is back";
}

}  // namespace
