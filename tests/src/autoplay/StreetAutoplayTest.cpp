// The street bot plays the game from its first scene as a player would: the mode picker, start,
// the steering strip, the lesson's continue button, the escape screen's home button and the
// arrest popup's ways out; levels in a row on a fresh data folder, checked through the save file
// and the analytics log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ForcedWrecks.h"
#include "autoplay/StreetAutoplay.h"
#include "core/DataManager.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/core/FileIO.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "support/HeadlessGame.h"
#include "support/SavedAccount.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"

TEST(StreetAutoplay, PlaysTheLessonAndTheNextLevelAndTheSaveFileHoldsTheLevelAndTheHaul) {
    HeadlessGame game("street-autoplay");
    engine::GameObject* holder = game.world.createObject("StreetAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<StreetAutoplay>(2);
    for (int frame = 0; frame < 60 * 600 && !bot->finished(); ++frame)
        game.driver.runFrames(1);
    ASSERT_TRUE(bot->finished()) << "the levels never ended: " << bot->outcome();
    ASSERT_EQ(bot->levelsWon(), 2) << bot->outcome();
    EXPECT_EQ(bot->levelsUnsaved(), 0);
    const std::string& lines = bot->outcome();
    EXPECT_NE(lines.find("autoplay: street level 1: blocks "), std::string::npos) << lines;
    EXPECT_NE(lines.find("autoplay: street level 2: blocks "), std::string::npos) << lines;
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "street")
        << "picked on the home screen";

    // What the file on disk says, read afresh.
    ASSERT_NE(SavedAccountValue("Money"), "<missing>");
    EXPECT_EQ(SavedAccountValue("GameLevel"), "2");
    EXPECT_EQ(SavedAccountValue("BlockType"), "1") << "the first finish ends the first play";
    const int money = std::stoi(SavedAccountValue("Money"));
    EXPECT_GE(money, 2 * 10000) << "each escape pays at least the bank's take";
    EXPECT_NE(lines.rfind("money after " + engine::formatN0(money) + ", escaped"),
              std::string::npos)
        << lines;
}

namespace {
// The analytics log's attribution events, in the order they were sent, as "name addition".
std::vector<std::string> AttributionEvents() {
    std::vector<std::string> events;
    std::istringstream log(
        engine::FileIO::read(engine::AnalyticsSink::logPath()).value_or(std::string()));
    for (std::string line; std::getline(log, line);) {
        if (line.find("\"sdk\":\"attribution\"") == std::string::npos) continue;
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded()) continue;
        events.push_back(event.value("event", "") + " " +
                         event["parameters"].value("addition", ""));
    }
    return events;
}

// The whole game headless on a fresh data folder, with an ad network whose loads and videos
// take a hundredth of a second of game time, so the lawyer's videos keep the attempts short.
struct QuickAdsGame {
    TempDataFolder folder;
    engine::World world;
    engine::HeadlessDriver driver{world};

    explicit QuickAdsGame(const std::string& tag) : folder(tag), world({.seed = 1}) {
        GameServiceOptions options;
        options.headless = true;
        options.ads.loadLatency = 0.01;
        options.ads.videoLength = 0.01;
        InstallGameServices(world, options);
        RegisterGameScenes(world);
        world.scenes().loadSceneAsync(kFirstSceneName, engine::LoadMode::Single);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
}  // namespace

// The lesson, then four attempts at the next level that end in a wreck, one for each way out of
// the arrest popup (the lawyer's videos play on the headless ad network), then its escape.
TEST(StreetAutoplay, LeavesEachArrestByItsNextWayOutAndThenEscapes) {
    QuickAdsGame game("street-arrests");
    engine::GameObject* holder = game.world.createObject("StreetAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<StreetAutoplay>(2);
    ForcedWrecks wrecks{.limit = 4};
    for (int frame = 0; frame < 60 * 900 && !bot->finished(); ++frame) {
        game.driver.runFrames(1);
        wrecks.Step(*bot);
    }
    ASSERT_TRUE(bot->finished()) << bot->outcome();
    ASSERT_EQ(bot->levelsWon(), 2) << bot->outcome();
    EXPECT_EQ(bot->arrests(), 4);

    const std::vector<std::string> lines = Lines(bot->outcome());
    const std::vector<std::string> endings{
        ", escaped",
        ", arrested, broke out",
        ", arrested, admitted guilt",
        ", arrested, hired a lawyer by video and went free",
        ", arrested, hired a lawyer by video and sued for damages",
        ", escaped"};
    ASSERT_EQ(lines.size(), endings.size()) << bot->outcome();
    long long money = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(
            lines[i].find(i == 0 ? "autoplay: street level 1: " : "autoplay: street level 2: "),
            0u);
        EXPECT_GE(lines[i].size(), endings[i].size());
        EXPECT_EQ(lines[i].rfind(endings[i]), lines[i].size() - endings[i].size());
        // Only an escape and the damages of a won case pay: their robbery money, and no more.
        const auto number = [&](const std::string& after) {
            const std::size_t at = lines[i].find(after) + after.size();
            std::string digits;
            for (std::size_t k = at; k < lines[i].size() && lines[i][k] != ' '; ++k)
                if (std::isdigit(static_cast<unsigned char>(lines[i][k]))) digits += lines[i][k];
            return std::stoll(digits);
        };
        const bool pays = endings[i] == ", escaped" || i == 4;
        if (pays) money += number("robbery money ");
        EXPECT_EQ(number("money after "), money);
    }

    // The save file, read afresh, and the analytics log.
    EXPECT_EQ(SavedAccountValue("GameLevel"), "2") << "arrests do not raise the level";
    EXPECT_EQ(SavedAccountValue("Money"), std::to_string(money));
    EXPECT_EQ(engine::Prefs::getInt("UnderArrest"), 4);
    const std::vector<std::string> events = AttributionEvents();
    std::vector<std::string> arrestEvents;
    for (const std::string& e : events)
        if (e.rfind("under_arrest", 0) == 0 || e.rfind("level_finish", 0) == 0 ||
            e == "AdImpression Reward")
            arrestEvents.push_back(e);
    const std::vector<std::string> expected{"level_finish 0",
                                            "under_arrest_popup ",
                                            "under_arrest_block_0 ",
                                            "under_arrest_popup ",
                                            "under_arrest_block_0 ",
                                            "under_arrest_admit_guilt ",
                                            "under_arrest_popup ",
                                            "under_arrest_block_0 ",
                                            "under_arrest_hire_lawyer ",
                                            "AdImpression Reward",
                                            "under_arrest_popup ",
                                            "under_arrest_block_0 ",
                                            "under_arrest_hire_lawyer ",
                                            "AdImpression Reward",
                                            "level_finish 1"};
    EXPECT_EQ(arrestEvents, expected);
}

// On the level after the lesson, the dispatcher's cars are put in the bot's way: a road block
// driving at it in its own lane, which it slides clear of, then a chase car spun out ahead of it
// off its line, which it goes for and rams for the police pay.
TEST(StreetAutoplay, SlidesClearOfARoadBlockAndRamsASpunOutChaser) {
    QuickAdsGame game("street-police");
    engine::GameObject* holder = game.world.createObject("StreetAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<StreetAutoplay>(2);
    const auto racingOnLevelTwo = [&] {
        return bot->levelsWon() == 1 && bot->phase() == StreetAutoplay::Phase::Racing &&
               StreeManager::mInstance && StreeManager::mInstance->mPlayerVehicles &&
               StreeManager::mInstance->mPlayerVehicles->mIsControling;
    };
    for (int frame = 0; frame < 60 * 300 && !racingOnLevelTwo(); ++frame)
        game.driver.runFrames(1);
    ASSERT_TRUE(racingOnLevelTwo()) << bot->outcome();
    game.driver.runSeconds(1.0f);
    PlayerVehicles& car = *StreeManager::mInstance->mPlayerVehicles;
    PoliceManager& police = *PoliceManager::mInstance;
    const auto free = [](auto& pool) {
        for (auto& c : pool)
            if (c && !c->mIsInUse) return c.get();
        return decltype(pool.front().get()){};
    };

    VehiclePolice2* block = free(police.mPolice2List);
    ASSERT_TRUE(block);
    block->UsePoliceVehicle();
    const engine::Vec3 at = car.transform().position();
    block->transform().setPosition({at.x, at.y, at.z + 80});
    float gapAcross = 100;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        game.driver.runFrames(1);
        const engine::Vec3 b = block->transform().position();
        const engine::Vec3 c = car.transform().position();
        if (std::fabs(b.z - c.z) < 3) gapAcross = std::min(gapAcross, std::fabs(b.x - c.x));
        if (c.z > b.z + 10) break;
    }
    EXPECT_GE(gapAcross, 3.5f) << "the car passed the road block this close across";
    ASSERT_TRUE(car.mIsControling) << "wrecked by the road block";

    VehiclePolice* chaser = free(police.mPoliceList);
    ASSERT_TRUE(chaser);
    chaser->UsePoliceVehicle();
    // Off the road's middle, where the bot drives when nothing draws it aside.
    const engine::Vec3 now = car.transform().position();
    const engine::Vec2 band = StreeManager::mInstance->mLaneBand;
    chaser->transform().setPosition({(band.x + band.y) / 2 + 3.5f, now.y, now.z + 30});
    chaser->OutOfContorl();
    GamingResult& result = *MainUI::mInstance->mGamingPanel->mGamingResult;
    const float haul = result.mTotalMoney;
    for (int frame = 0; frame < 60 * 3 && !chaser->mIsDead; ++frame)
        game.driver.runFrames(1);
    EXPECT_TRUE(chaser->mIsDead) << "the spun-out chaser was never rammed";
    EXPECT_GE(result.mTotalMoney, haul + 1000) << "its pay";
}
