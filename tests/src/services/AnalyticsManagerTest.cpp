// The analytics manager as the game runs it: events in the analytics log, once-only flags,
// play-time milestones across frames, restarts and days, and the back key.
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/DateText.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"

namespace {

using nlohmann::json;

// Runs the analytics manager in short simulated game runs and compares what it wrote to the
// analytics log and the preferences with expected values. The fixture fixes the local date and
// gives each test its own data folder, and GameRun builds a new world and manager on top of
// whatever that folder holds. Destroying one GameRun and making another therefore acts as a
// restart. Tests note the log's length before an action and read only the lines after it, so
// launch lines and earlier reports stay out of the comparison.
std::tm day(int mday) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 4;
    t.tm_mday = mday;
    t.tm_hour = 12;
    return t;
}

// One run of the game: a fresh world holding the analytics object, as the loading scene makes it.
struct GameRun {
    Scenario scene;
    // Borrowed from the scene: the object it is attached to lives in that world, so the pointer is
    // good only as long as this GameRun.
    AnalyticsManager* analytics;

    GameRun() {
        // Comes before the manager is created, so it starts from stored flags and play time rather
        // than values left in memory by the previous run.
        engine::Prefs::reload();
        analytics = scene.object("AnalyticsManager")->addComponent<AnalyticsManager>();
        scene.frames(1);
    }
    // Frames of an exact length, from a given count of seconds played today.
    void playFrom(float gameTime, float frameSeconds, int frames) {
        // Overwrites the running count instead of waiting for it, then steps the same world in
        // frames of the given length: from 4.99 with one frame of 0.03 the count reaches 5.02.
        analytics->mGameTime = gameTime;
        engine::HeadlessDriver(scene.world, frameSeconds).runFrames(frames);
    }
};

class AnalyticsManagerTest : public ::testing::Test {
  protected:
    // The folder member is built before this body runs. The fixed date is the 20th, which the
    // play-time test expects to be stored as 20260520.
    AnalyticsManagerTest() { setDay(20); }
    // Clock and preferences are static and would leak into the next test. The body runs before the
    // folder member is destroyed, so the reload happens while the folder still exists.
    ~AnalyticsManagerTest() override {
        engine::LocalClock::setSource({});
        engine::Prefs::reload();
    }

    void setDay(int mday) {
        engine::LocalClock::setSource([mday] { return day(mday); });
    }

    // Every logged event without its time stamp, from line `from` on.
    static std::vector<json> events(std::size_t from = 0) {
        // The log is read again from the start on each call, and a log that cannot be opened gives
        // an empty list.
        std::ifstream in(engine::AnalyticsSink::logPath());
        std::vector<json> out;
        std::size_t index = 0;
        for (std::string line; std::getline(in, line); ++index) {
            if (index < from) continue;
            json e = json::parse(line);
            // The time stamp differs from run to run; without it whole events can be compared for
            // equality.
            e.erase("time");
            out.push_back(e);
        }
        return out;
    }
    static std::vector<std::string> milestonesReported(std::size_t from = 0) {
        std::vector<std::string> out;
        for (const json& e : events(from)) {
            // A milestone writes more than one log line; matching only the attribution one lists
            // each report once.
            if (e["sdk"] == "attribution" && e["event"] == "timestamp") {
                out.push_back(e["parameters"]["addition"]);
            }
        }
        return out;
    }

    // Call it with no GameRun alive: it swaps the folder but leaves the preferences in memory,
    // which the next GameRun reloads.
    void freshInstallation() {
        folder_.reset();
        folder_.emplace("analytics");
    }

  private:
    std::optional<TempDataFolder> folder_{std::in_place, "analytics"};
};

TEST_F(AnalyticsManagerTest, CreationLogsTheStartReportsTheLaunchAndLogsTheAttributionAnswers) {
    engine::LogCapture log;
    // Has to be on before the manager exists, because the answers arrive during its creation. It
    // is switched off straight after, as the setting is shared by later tests.
    engine::AnalyticsSink::setReportFailures(true);
    GameRun run;
    engine::AnalyticsSink::setReportFailures(false);

    EXPECT_EQ(log.count("-- Analytics Start -- "), 1);
    EXPECT_EQ(log.count("didReceiveConversionData: {"), 1);
    EXPECT_EQ(log.count("onAppOpenAttribution: {"), 1);
    EXPECT_EQ(log.count("didReceiveConversionDataWithError: "), 1);
    EXPECT_EQ(log.count("onAppOpenAttributionFailure: "), 1);
    EXPECT_EQ(AnalyticsManager::mInstance, run.analytics);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events()[0]["event"], "launch");
    EXPECT_EQ(run.analytics->mGTPoint.size(), 123u);
}

TEST_F(AnalyticsManagerTest, TheInstanceSlotIsClearedWhenTheManagerGoes) {
    {
        GameRun run;
        // Without this check the final null test would also pass for a manager that never filled
        // the slot.
        ASSERT_NE(AnalyticsManager::mInstance, nullptr);
    }
    EXPECT_EQ(AnalyticsManager::mInstance, nullptr);
}

TEST_F(AnalyticsManagerTest, EachReportLogsItsAttributionAndSocialEvents) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsManager&)> report;
        std::vector<json> expected;
    };
    // The order inside each expected list matters, since vectors are compared element by element.
    // The social description joins event and detail, so level_start with 7 becomes level_start_7.
    const std::vector<Case> cases = {
        {"interstitial impression",
         [](AnalyticsManager& a) { a.TrackingAdImpression("Interstitials"); },
         {
             {{"sdk", "attribution"},
              {"event", "AdImpression"},
              {"parameters", {{"addition", "Interstitials"}}}},
             {{"sdk", "social"},
              {"event", "AdImpression"},
              {"parameters", {{"fb_description", "AdImpression_Interstitials"}}}},
             {{"sdk", "social"},
              {"event", "AdImpression"},
              {"value", 1.0},
              {"parameters", {{"ad_type", "Interstitials"}}}},
         }},
        {"rich event",
         [](AnalyticsManager& a) { a.Tracking_RichEvent("level_start", "7"); },
         {
             {{"sdk", "attribution"},
              {"event", "level_start"},
              {"parameters", {{"addition", "7"}}}},
             {{"sdk", "social"},
              {"event", "level_start"},
              {"parameters", {{"fb_description", "level_start_7"}}}},
         }},
        {"tutorial",
         [](AnalyticsManager& a) { a.TrackingCompletedTutorial(); },
         {
             {{"sdk", "social"},
              {"event", "fb_mobile_tutorial_completion"},
              {"value", 1.0},
              {"parameters", {{"fb_content_id", 1}, {"fb_success", 1}}}},
         }},
        {"achievement",
         [](AnalyticsManager& a) { a.Tracking_Achievment("first_kill"); },
         {
             {{"sdk", "attribution"},
              {"event", "af_achievement_unlocked"},
              {"parameters", {{"af_achievement_unlocked", "first_kill"}}}},
             {{"sdk", "social"},
              {"event", "fb_mobile_achievement_unlocked"},
              {"parameters", {{"fb_description", "first_kill"}}}},
         }},
        {"street level won",
         [](AnalyticsManager& a) { a.TrackingAchievedLevel(12); },
         {
             {{"sdk", "attribution"},
              {"event", "level_clear"},
              {"parameters", {{"addition", "12"}}}},
             {{"sdk", "social"},
              {"event", "level_clear"},
              {"parameters", {{"fb_description", "level_clear_12"}}}},
             {{"sdk", "social"},
              {"event", "fb_mobile_level_achieved"},
              {"value", 1.0},
              {"parameters", {{"fb_level", 12}}}},
         }},
        {"level",
         [](AnalyticsManager& a) { a.Tracking_Level("level_3"); },
         {
             {{"sdk", "attribution"},
              {"event", "level_3"},
              {"parameters", {{"af_level_achieved", "level_3"}}}},
             {{"sdk", "social"},
              {"event", "fb_mobile_level_achieved"},
              {"parameters", {{"fb_description", "level_3"}}}},
         }},
    };
    GameRun run;
    for (const Case& c : cases) {
        const std::size_t before = events().size();
        c.report(*AnalyticsManager::mInstance);
        std::vector<json> logged = events(before);
        EXPECT_EQ(logged, c.expected) << c.what;
        for (const json& e : logged) {
            // JSON equality treats 1 and 1.0 as the same number, so the comparison above cannot
            // tell whether these two were written as integers.
            for (const char* integer : {"fb_success", "fb_level"}) {
                if (e.contains("parameters") && e["parameters"].contains(integer)) {
                    EXPECT_TRUE(e["parameters"][integer].is_number_integer()) << integer;
                }
            }
        }
    }
}

TEST_F(AnalyticsManagerTest, SingleEventIsTrueOnceAndReportsOnlyMilestoneKeys) {
    {
        GameRun run;
        const std::size_t before = events().size();
        EXPECT_TRUE(run.analytics->SingleEvent("first_screen"));
        EXPECT_FALSE(run.analytics->SingleEvent("first_screen"));
        // An ordinary key only sets its flag; the log stays as it was.
        EXPECT_TRUE(events(before).empty());

        EXPECT_TRUE(run.analytics->SingleEvent("timestamp_40"));
        EXPECT_FALSE(run.analytics->SingleEvent("timestamp_40"));
        EXPECT_EQ(milestonesReported(before), std::vector<std::string>{"40"});
        EXPECT_EQ(events(before).size(), 2u);
        run.scene.frames(1);
    }
    // The first manager is gone and the preferences have been reloaded, so the refusals below come
    // from stored flags, not from the object's memory.
    GameRun restarted;
    const std::size_t before = events().size();
    EXPECT_FALSE(restarted.analytics->SingleEvent("first_screen"));
    EXPECT_FALSE(restarted.analytics->SingleEvent("timestamp_40"));
    EXPECT_TRUE(events(before).empty());
}

TEST_F(AnalyticsManagerTest, AMilestoneIsReportedWhenAFrameCarriesTheCountOntoIt) {
    struct Case {
        float from;
        float frame;
        int frames;
        std::vector<std::string> reported;
    };
    // In the fourth case the count goes 39.95, 40.00, 40.05, 40.10: several frames show 40, yet
    // one report is expected.
    const std::vector<Case> cases = {
        {4.99f, 0.03f, 1, {"5"}},
        {4.9f, 0.05f, 1, {}},    // 4.95 counts as 4: the count is cut, not rounded
        {34.99f, 0.03f, 1, {}},  // the list jumps from 30 to 40
        {39.9f, 0.05f, 4, {"40"}},
        {4801.5f, 0.05f, 4, {}},  // past the last milestone
    };
    for (const Case& c : cases) {
        // A flag set by one case would silence the same milestone in a later one, and
        // milestonesReported() reads the whole log here, so the 5 from the first case would show
        // up in the fourth.
        freshInstallation();
        GameRun run;
        run.playFrom(c.from, c.frame, c.frames);
        EXPECT_EQ(milestonesReported(), c.reported) << "from " << c.from;
    }
}

TEST_F(AnalyticsManagerTest, AMilestoneJumpedOverIsNotReportedLaterInThatCount) {
    GameRun run;
    run.playFrom(9.9f, 0.05f, 1);
    // As after a frame longer than a second: the count lands past 10 without visiting it.
    run.playFrom(11.2f, 0.05f, 1);
    // The count reaches 15.04 and reports 15. The skipped 10 is not made up for, because only the
    // second the count currently stands on is looked up.
    run.playFrom(14.99f, 0.05f, 1);
    EXPECT_EQ(milestonesReported(), std::vector<std::string>{"15"});
}

TEST_F(AnalyticsManagerTest, PlayTimeCountsPerDayAndMilestonesAreReportedOncePerInstallation) {
    {
        GameRun monday;
        monday.scene.seconds(5.1f);
        EXPECT_EQ(milestonesReported(), std::vector<std::string>{"5"});
        // Storage happens with the report and holds whole seconds, so 5 is kept although slightly
        // more than 5.1 seconds were played.
        EXPECT_EQ(engine::Prefs::getInt("GameTime"), 5);
        EXPECT_EQ(engine::Prefs::getString("GameTimeDate"), "20260520");
    }
    std::size_t before = events().size();
    {
        GameRun sameDay;
        // The count resumes from the stored 5, so five more seconds are enough to reach 10.
        EXPECT_GE(sameDay.analytics->mGameTime, 5.0f);
        sameDay.scene.seconds(5.0f);
        EXPECT_EQ(milestonesReported(before), std::vector<std::string>{"10"});
        EXPECT_EQ(engine::Prefs::getInt("GameTime"), 10);
    }
    // The date must change before the next run is created, as the comparison with the stored date
    // has already reset the count once its first frame is over.
    setDay(21);
    before = events().size();
    GameRun nextDay;
    EXPECT_LT(nextDay.analytics->mGameTime, 1.0f);
    EXPECT_EQ(engine::Prefs::getString("GameTimeDate"), "20260521");
    nextDay.scene.seconds(10.1f);
    // The new day's count passes 5 and 10 again, but their flags were set the day before. 15 is
    // the first milestone not yet used.
    EXPECT_TRUE(milestonesReported(before).empty());
    EXPECT_EQ(engine::Prefs::getInt("GameTime"), 0) << "only a new report stores the count";
    nextDay.scene.seconds(5.0f);
    EXPECT_EQ(milestonesReported(before), std::vector<std::string>{"15"});
    EXPECT_EQ(engine::Prefs::getInt("GameTime"), 15);
}

TEST_F(AnalyticsManagerTest, TheBackKeySendsTheGameToTheBackground) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::Back}) {
        int requests = 0;
        // The handler holds a reference to this iteration's counter, so it is cleared at the end
        // of the loop body before the counter goes out of scope.
        engine::AppLifecycle::setBackgroundHandler([&requests] { ++requests; });
        GameRun run;
        engine::ScriptedInput input;
        // The press falls within the ten frames run next, and the frames after it show that one
        // press makes one request.
        input.press(key, 5);
        run.scene.frames(10);
        EXPECT_EQ(requests, 1);
        EXPECT_GT(run.analytics->mGameTime, 0.1f) << "the game keeps running";
        engine::AppLifecycle::setBackgroundHandler({});
    }
}

}  // namespace
