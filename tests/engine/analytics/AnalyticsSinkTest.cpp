// The analytics stand-in: its log lines, its recovery from a torn or unwritable log, and the
// attribution answers at initialisation.
#include "engine/analytics/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "support/FixedClock.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"

namespace {

using engine::AnalyticsSink;
using nlohmann::json;

// Sends events through an AnalyticsSink, reads the log file back line by line and parses the lines
// as JSON. The fixture sets up a fixed clock and a temporary data folder before a test body runs,
// so the times in the log can be compared exactly. Other tests prepare the log path first, with a
// torn line or a directory, and the last one looks at callbacks instead of the file. Reading a log
// that does not exist gives an empty list.
std::vector<std::string> logLines() {
    std::ifstream in(AnalyticsSink::logPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public ::testing::Test {
  protected:
    // The flag is static and would outlive the test that sets it, so it is switched off after each
    // one.
    ~AnalyticsSinkTest() override { AnalyticsSink::setReportFailures(false); }

    // Month, day, hour, minute and second are single digits, so the expected text
    // 2026-03-07T09:05:03 also checks the zero padding.
    FixedClock clock{2026, 3, 7, 9, 5, 3};

    TempDataFolder folder{"analytics-sink"};
};

TEST_F(AnalyticsSinkTest, EveryEventIsOneJsonLineWithItsSdkNameValueParametersAndTime) {
    Scenario scene;
    // Thirty frames at 60 a second make the 0.5 seconds expected in each event's time.
    scene.frames(30);
    AnalyticsSink sink;
    sink.reportLaunch();
    sink.richEvent("level_start", {{"addition", "3"}});
    sink.appEvent("level_start", std::nullopt, {{"fb_description", "level_start_3"}});
    sink.appEvent("fb_mobile_tutorial_completion", 1.0,
                  {{"fb_content_id", 1}, {"fb_success", 1}, {"ratio", 0.5}});

    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    std::vector<json> events;
    for (const std::string& line : lines)
        events.push_back(json::parse(line));

    EXPECT_EQ(events[0]["sdk"], "attribution");
    EXPECT_EQ(events[0]["event"], "launch");
    EXPECT_EQ(events[1]["sdk"], "attribution");
    EXPECT_EQ(events[1]["parameters"], json({{"addition", "3"}}));
    // An event without a value has no such key at all, rather than a null or a 0.
    EXPECT_FALSE(events[1].contains("value"));
    EXPECT_EQ(events[2]["sdk"], "social");
    EXPECT_EQ(events[2]["parameters"], json({{"fb_description", "level_start_3"}}));
    EXPECT_FALSE(events[2].contains("value"));
    EXPECT_EQ(events[3]["value"], 1.0);
    // The type is checked separately because the JSON library treats 1 and 1.0 as equal, so the
    // comparison below would accept an id written as a decimal.
    EXPECT_TRUE(events[3]["parameters"]["fb_content_id"].is_number_integer());
    EXPECT_EQ(events[3]["parameters"]["fb_content_id"], 1);
    EXPECT_EQ(events[3]["parameters"]["ratio"], 0.5);
    for (const json& e : events) {
        EXPECT_EQ(e["time"]["local"], "2026-03-07T09:05:03");
        EXPECT_NEAR(e["time"]["seconds"].get<double>(), 0.5, 1e-6);
    }
}

// The file starts with one whole line and one that breaks off without a newline. The first sink
// has to end the broken line before writing its own, or load_game would be glued to it. The second
// finds a complete last line and must not add an empty one, hence exactly four lines.
TEST_F(AnalyticsSinkTest, APartialLineLeftByAKilledWriterDoesNotSpoilLaterLines) {
    {
        std::ofstream torn(AnalyticsSink::logPath());
        torn << R"({"sdk":"social","event":"ok"})"
             << "\n"
             << R"({"sdk":"soc)";
    }
    {
        AnalyticsSink sink;
        sink.richEvent("load_game", {{"addition", ""}});
    }
    AnalyticsSink restarted;
    restarted.richEvent("first_screen", {{"addition", ""}});

    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], R"({"sdk":"soc)");
    EXPECT_EQ(json::parse(lines[2])["event"], "load_game");
    EXPECT_EQ(json::parse(lines[3])["event"], "first_screen");
}

TEST_F(AnalyticsSinkTest, AnUnwritableLogIsReportedOnceAndTheGameGoesOn) {
    // A directory in the log's place makes opening it as a file fail. Two events then meet the
    // same failure, but the log capture may hold one message.
    std::filesystem::create_directory(AnalyticsSink::logPath());
    engine::LogCapture log;
    AnalyticsSink sink;
    sink.richEvent("load_game", {{"addition", ""}});
    sink.appEvent("load_game", std::nullopt, {{"fb_description", "load_game_"}});
    EXPECT_EQ(log.count("analytics log"), 1);
}

TEST_F(AnalyticsSinkTest, InitialisationAnswersTheAttributionCallbacksFailuresOnlyWhenAsked) {
    for (bool failures : {false, true}) {
        AnalyticsSink::setReportFailures(failures);
        std::vector<std::string> calls;
        AnalyticsSink sink;
        sink.callbacks.conversionData = [&](const std::string& t) {
            calls.push_back("conversion " + std::string(json::parse(t)["af_status"]));
        };
        sink.callbacks.appOpenAttribution = [&](const std::string&) { calls.push_back("open"); };
        sink.callbacks.conversionDataFailure = [&](const std::string&) {
            calls.push_back("conversion failure");
        };
        sink.callbacks.appOpenAttributionFailure = [&](const std::string&) {
            calls.push_back("open failure");
        };
        // Asked for before initialise, which must still deliver the conversion data.
        sink.requestConversionData();
        sink.initialise("key", "com.example.game", "AnalyticsManager");

        std::vector<std::string> expected = {"conversion Organic", "open"};
        // The failure callbacks come in addition to the successful answers and after them, not in
        // their place.
        if (failures) expected.insert(expected.end(), {"conversion failure", "open failure"});
        // Compared straight after initialise without waiting, so the callbacks must have run
        // before it returned.
        EXPECT_EQ(calls, expected) << "failures " << failures;
    }
}

}  // namespace
