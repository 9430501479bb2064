// The home screen as a player meets it: the profile, the start countdown, the get-money video
// and its count-up, and the distinct random numbers that name the opponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "support/TempDataFolder.h"
#include "tests/src/ui/HomeScene.h"

namespace {

// One frame at 60 frames a second, the rate at which WatchCountDown steps the scene. The timing
// tolerances below are fractions or multiples of it.
constexpr double kFrame = 1.0 / 60.0;

// What the countdown showed and when (seconds after the start press), and when the race began.
struct Timeline {
    // Parallel to `at`: at[i] is the moment texts[i] was first seen, so both lists always have the
    // same length.
    std::vector<std::string> texts;
    std::vector<double> at;
    // Stays negative until the race is seen to run, so a race that never starts fails the timing
    // checks.
    double raceAt = -1.0;
};

Timeline WatchCountDown(HomeScene& s, float seconds,
                        const std::function<void(double)>& during = {}) {
    Timeline t;
    const double begin = engine::Time::time();
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        s.scene.frames(1);
        const double now = engine::Time::time() - begin;
        if (s.shown("CountDown")) {
            const std::string text = s.home->mTimeCountDownText->text();
            // Only a change of text is recorded: "3" standing for 60 frames makes one entry, while
            // a countdown that began again would add a second "3".
            if (t.texts.empty() || t.texts.back() != text) {
                t.texts.push_back(text);
                t.at.push_back(now);
            }
        }
        // The negative check keeps the first frame on which the flag is up; later frames leave the
        // time alone.
        if (t.raceAt < 0.0 && s.home->mIsGameStart) t.raceAt = now;
        if (during) during(now);
    }
    return t;
}

// Drops the thousands commas so that displayed balances compare as numbers: "12,345" gives 12345.
// A text without digits would make std::stoi throw.
int Digits(const std::string& shown) {
    std::string digits;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(digits),
                 [](char c) { return c != ','; });
    return std::stoi(digits);
}

TEST(HomePanel, ShowsTheBalanceTheLevelAndTheCurrentVehicle) {
    // Declared before the scene because the scene's constructor saves the account into this
    // folder; being destroyed in reverse order, the folder also outlives the scene.
    TempDataFolder data("home");
    HomeScene s({"Road Runner"}, 12345);
    EXPECT_EQ(s.moneyShown(), "12,345");
    EXPECT_EQ(s.home->mLevelText->text(), "Level 1") << "the stored level counts from 0";
    EXPECT_EQ(s.home->mCurrentCarName->text(), "The Beetle");
    EXPECT_EQ(s.home->mCurrentCarIcon->sprite().texture,
              s.card("The Beetle")->mIcon->sprite().texture);

    // The garage selects another vehicle and refreshes the home screen; a collected race has
    // raised the level meanwhile.
    s.data->AddData("Account.CurrentVehicle", "Road Runner", "");
    s.data->AddData("Account.GameLevel", "1", "");
    s.home->UpdateProfile();
    EXPECT_EQ(s.home->mLevelText->text(), "Level 2");
    EXPECT_EQ(s.home->mCurrentCarName->text(), "Road Runner");
    EXPECT_EQ(s.home->mCurrentCarIcon->sprite().texture,
              s.card("Road Runner")->mIcon->sprite().texture);
    EXPECT_EQ(s.home->mCurrentCarLevel->sprite().texture,
              s.card("Road Runner")->mLevelIcon->sprite().texture);

    s.tap("Body/Garage");
    EXPECT_EQ(s.garage->mCurrentMoneyText->text(), "12,345");

    // The last level a save can hold shows as itself rather than wrapping round.
    s.data->AddData("Account.GameLevel", "2147483647", "");
    s.home->UpdateProfile();
    // The shown level is normally the stored one plus one, but 2147483647 is the largest 32-bit
    // int and has no successor, so here the number appears unchanged.
    EXPECT_EQ(s.home->mLevelText->text(), "Level 2147483647");
}

TEST(HomePanel, StartCountsThreeTwoOneGoAndStartsTheRaceHalfASecondAfterGo) {
    TempDataFolder data("home");
    HomeScene s;
    EXPECT_TRUE(s.shown("Body/Start"));
    EXPECT_FALSE(s.shown("CountDown"));

    s.tap("Body/Start");
    EXPECT_TRUE(s.home->mIsCameraStart);
    const Timeline t = WatchCountDown(s, 4.5f);

    ASSERT_EQ(t.texts, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    for (std::size_t i = 1; i < t.at.size(); ++i) {
        // Both moments are rounded to frames, so a one-second step may measure one frame short or
        // up to two frames long, about 0.983 to 1.033 seconds.
        EXPECT_GE(t.at[i] - t.at[i - 1], 1.0 - kFrame) << t.texts[i];
        EXPECT_LE(t.at[i] - t.at[i - 1], 1.0 + 2 * kFrame) << t.texts[i];
    }
    // Index 3 is "GO!"; the ASSERT_EQ on the texts has already ended the test if there are not
    // exactly four entries.
    EXPECT_NEAR(t.raceAt - t.at[3], 0.5, 2 * kFrame);
    EXPECT_TRUE(s.home->mIsGameStart);
    EXPECT_EQ(s.home->mRemainTime, 3) << "ready for the next countdown";
    EXPECT_FALSE(s.shown("Body")) << "the home screen is away during the race";
    EXPECT_FALSE(s.shown("CountDown"));
    EXPECT_EQ(engine::Prefs::getString("enter_first_leve"), "1");
}

TEST(HomePanel, AnotherStartDuringTheCountdownChangesNothing) {
    TempDataFolder data("home");
    // Kept outside the block below, whose end destroys the first scene before the second is built;
    // the two runs never exist side by side.
    Timeline single;
    {
        HomeScene once;
        once.tap("Body/Start");
        single = WatchCountDown(once, 4.5f);
    }

    // The garage's race button and the in-race panel call the same start.
    std::vector<double> pressesAt = {0.5, 3.2};  // counting, and while "GO!" shows
    HomeScene s;
    s.tap("Body/Start");
    // The presses are taken from the front of the list, so they must stay in ascending order.
    // OnClickStart is called directly, which works even when the button is no longer on screen,
    // where tap would fail.
    const Timeline repeated = WatchCountDown(s, 4.5f, [&](double now) {
        if (!pressesAt.empty() && now >= pressesAt.front()) {
            s.home->OnClickStart();
            pressesAt.erase(pressesAt.begin());
        }
    });

    EXPECT_EQ(repeated.texts, single.texts);
    ASSERT_EQ(repeated.at.size(), single.at.size());
    // Half a frame is less than the sampling step, so each text has to appear on the very same
    // frame in both runs.
    for (std::size_t i = 0; i < single.at.size(); ++i)
        EXPECT_NEAR(repeated.at[i], single.at[i], kFrame / 2) << repeated.texts[i];
    EXPECT_NEAR(repeated.raceAt, single.raceAt, kFrame / 2);
    s.scene.seconds(2.0f);
    EXPECT_EQ(s.home->mRemainTime, 3);
    EXPECT_FALSE(s.home->mIsClick) << "no second countdown follows";
}

// The home screen shrinks away for a moment after start; its garage button, still under the
// finger then, must not open the garage over the race about to run.
TEST(HomePanel, AGarageTapWhileTheScreenHidesAfterStartDoesNothing) {
    TempDataFolder data("home");
    HomeScene s;
    s.tap("Body/Start");
    ASSERT_TRUE(s.shown("Body/Garage")) << "still shrinking away";
    s.tap("Body/Garage");
    // Outlasts the three counted seconds and the half second of "GO!", so the race flag must be up
    // by now.
    s.scene.seconds(4.5f);
    // Looked up from the garage's own transform, since `shown` searches only below the home panel.
    EXPECT_FALSE(s.garage->transform().find("Body")->gameObject().activeInHierarchy());
    EXPECT_TRUE(s.home->mIsGameStart) << "the race runs as if the tap had not been";
}

TEST(HomePanel, AWatchedVideoPaysAQuarterOfTheDearestOwnedVehicleAndCountsUpToIt) {
    struct Case {
        const char* what;
        std::vector<std::string> owned;  // besides the Beetle
        int money;
        int paidTo;
        // The second figure in the logged line is the new balance, not the bonus.
        const char* log;
        int sharedPrice = 0;  // given to every owned vehicle but the Beetle
    };
    // The bonus is a quarter of the highest owned price: 8,000 / 4 = 2,000 takes 1000 to 3000.
    // With only the free vehicle the basis is 10,000, giving 2500. Two vehicles at 6,000 count
    // once: 500 + 1500 = 2000.
    const std::vector<Case> cases = {
        // Blue Bolt, dearer still, is not owned.
        {"dearest owned 8,000", {"Road Runner"}, 1000, 3000, "mLocalMoney:1000  mGetMoney:3000"},
        {"only the free vehicle", {}, 0, 2500, "mLocalMoney:0  mGetMoney:2500"},
        {"two owned at the same price",
         {"Street Fox", "Road Runner"},
         500,
         2000,
         "mLocalMoney:500  mGetMoney:2000",
         6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the vehicles and money saved by one do not reach the
        // next.
        TempDataFolder data("home");
        HomeScene s(c.owned, c.money);
        if (c.sharedPrice > 0) {
            for (const std::string& name : c.owned)
                s.card(name)->mPrice = c.sharedPrice;
        }
        // The video must have loaded before it is asked for; the extra frame carries out what the
        // network's report queued for the main thread.
        ASSERT_TRUE(s.network.waitForReports(engine::AdReport::Loaded, 1));
        s.scene.frames(1);

        s.tap("Body/GetMoney");
        ASSERT_TRUE(s.shown("Body/NotEnoughMoney"));
        EXPECT_EQ(s.home->mGetMoneyText->text(), engine::formatN0(c.money));

        // Capturing starts just before the video press, so a count of exactly one means this video
        // paid once.
        engine::LogCapture log;
        s.tap("Body/NotEnoughMoney/Card/Video");
        EXPECT_FALSE(s.shown("Body/NotEnoughMoney"));
        s.after(engine::AdReport::Rewarded);
        EXPECT_EQ(log.count(c.log), 1);
        EXPECT_EQ(SavedAccountValue("Money"), std::to_string(c.paidTo)) << "saved at once";

        std::vector<int> shown;
        // 330 frames are 5.5 seconds, half a second more than the count-up needs, so the last
        // sample is the final balance.
        for (int frame = 0; frame < 330; ++frame) {
            s.scene.frames(1);
            shown.push_back(Digits(s.moneyShown()));
        }
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
        const float bonus = static_cast<float>(c.paidTo - c.money);
        // Sample 149 is taken 2.5 seconds in, halfway through the count. From 1000 to 3000 it must
        // read 2000, give or take 40.
        EXPECT_NEAR(shown[149], c.money + bonus / 2, bonus * 0.02f) << "at a constant speed";
        EXPECT_EQ(s.moneyShown(), engine::formatN0(c.paidTo));
        EXPECT_EQ(engine::Prefs::getString("home_page_video_open"), "1");
        EXPECT_EQ(engine::Prefs::getString("home_page_video_open_success"), "1");
    }
}

TEST(HomePanel, WithoutAVideoNothingIsPaidAndTheFailureIsNoted) {
    TempDataFolder data("home");
    engine::AdNetworkSettings noFill = QuickAds();
    // With a fill rate of zero the network never has a video to offer.
    noFill.fillRate = 0.0;
    HomeScene s({}, 1000, noFill);

    s.tap("Body/GetMoney");
    s.tap("Body/NotEnoughMoney/Card/Video");
    // Longer than the count-up after a paid video, so a payment made by mistake would have reached
    // the displayed balance too.
    s.scene.seconds(6.0f);
    EXPECT_EQ(engine::Prefs::getString("home_page_video_open_failed"), "1");
    EXPECT_EQ(engine::Prefs::getString("home_page_video_open_success"), "");
    EXPECT_EQ(SavedAccountValue("Money"), "1000");
    EXPECT_EQ(s.moneyShown(), "1,000");
}

TEST(HomePanel, RandomNumbersAreDistinctAndInRange) {
    // Both ends belong to the range: 0 to 14 holds exactly 15 numbers, 7 to 7 holds one, and 3 to
    // 6 holds four, which is all a request for ten can get.
    struct Case {
        int begin, end, count;
        std::size_t expected;
    };
    // The last asks for more than the range holds and gets all of it.
    for (const Case& c :
         {Case{0, 100, 15, 15}, Case{0, 14, 15, 15}, Case{7, 7, 1, 1}, Case{3, 6, 10, 4}}) {
        SCOPED_TRACE(std::to_string(c.begin) + ".." + std::to_string(c.end));
        Scenario scene;
        const std::vector<int> drawn = HomePanel::GetRandomNumberList(c.begin, c.end, c.count);
        EXPECT_EQ(drawn.size(), c.expected);
        // A set drops duplicates, so equal sizes mean that no number was drawn twice.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (int n : drawn) {
            EXPECT_GE(n, c.begin);
            EXPECT_LE(n, c.end);
        }
    }
    Scenario scene;
    std::set<std::vector<int>> draws;
    for (int i = 0; i < 5; ++i)
        draws.insert(HomePanel::GetRandomNumberList(0, 100, 15));
    // The lists are compared in order, so one draw out of five that differs, even just in its
    // order, is enough.
    EXPECT_GT(draws.size(), 1u) << "the draws differ";
}

}  // namespace
