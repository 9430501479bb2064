// A headless run is the same run every time for the same seed and input, however fast the
// machine plays it: the same developer log lines, logged at the same frames, and the same
// outcome. A pause of the main thread (a busy machine) stands in for a slower one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ForcedWrecks.h"
#include "autoplay/StreetAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"
#include "services/AdManager.h"
#include "support/HeadlessGame.h"

namespace {

// Every line the game logs, from any thread, tagged with the frame after which it was seen.
class FrameJournal {
  public:
    FrameJournal()
        : id_(engine::Log::addListener([this](engine::LogLevel, std::string_view line) {
              std::lock_guard lock(mutex_);
              pending_.emplace_back(line);
          })) {}
    ~FrameJournal() { engine::Log::removeListener(id_); }
    FrameJournal(const FrameJournal&) = delete;
    FrameJournal& operator=(const FrameJournal&) = delete;

    // The run's temporary data folder is named afresh each time.
    void endFrame(std::int64_t frame, const std::string& dataFolder) {
        std::lock_guard lock(mutex_);
        for (std::string& line : pending_) {
            if (const std::size_t at = line.find(dataFolder); at != std::string::npos)
                line.replace(at, dataFolder.size(), "<data folder>");
            lines_.push_back(std::to_string(frame) + ": " + line);
        }
        pending_.clear();
    }
    void note(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::mutex mutex_;
    std::vector<std::string> pending_;
    std::vector<std::string> lines_;
    int id_;
};

// Runs frames until `finished` or maxFrames; once the ad manager has asked for its first ads,
// the main thread stalls for pauseSeconds, longer than the network's half-second answer.
template <typename EachFrame>
std::vector<std::string> Play(HeadlessGame& game, double pauseSeconds, int maxFrames,
                              const std::function<bool()>& finished, EachFrame eachFrame) {
    FrameJournal journal;
    bool paused = false;
    for (int frame = 0; frame < maxFrames && !finished(); ++frame) {
        game.driver.runFrames(1);
        if (!paused && AdManager::mInstance && AdManager::mInstance->rewardBasedVideo) {
            std::this_thread::sleep_for(std::chrono::duration<double>(pauseSeconds));
            paused = true;
        }
        eachFrame();
        journal.endFrame(game.world.clock().frameCount(), game.folder->path());
    }
    journal.note("finished at frame " + std::to_string(game.world.clock().frameCount()));
    return journal.lines();
}

std::vector<std::string> PathRace(double pauseSeconds) {
    HeadlessGame game("seeded-path", 1, 4);
    std::vector<std::string> lines = Play(
        game, pauseSeconds, 60 * 300, [&] { return game.bot->finished(); }, [] {});
    lines.push_back(game.bot->outcome());
    return lines;
}

// The lesson, then wrecks at the next level until the third arrest hires the lawyer, whose
// rewarded video the network must have loaded by then.
std::vector<std::string> StreetChase(double pauseSeconds) {
    HeadlessGame game("seeded-street", 0, 4);
    engine::GameObject* holder = game.world.createObject("StreetAutoplay");
    game.world.markSurviveSceneLoad(*holder);
    auto* bot = holder->addComponent<StreetAutoplay>(2);
    ForcedWrecks wrecks{.limit = 3};
    std::vector<std::string> lines = Play(
        game, pauseSeconds, 60 * 900, [&] { return bot->finished(); }, [&] { wrecks.Step(*bot); });
    lines.push_back(bot->outcome());
    return lines;
}

// Empty when both runs logged the same; else the first line where they part.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string left = i < a.size() ? a[i] : "(nothing)";
        const std::string right = i < b.size() ? b[i] : "(nothing)";
        if (left != right) return "line " + std::to_string(i) + ": " + left + " | " + right;
    }
    return "";
}

TEST(SeededRun, APathRaceWithItsInterstitialIsTheSameOnASlowerMachine) {
    const std::vector<std::string> quick = PathRace(0.0);
    EXPECT_EQ(FirstDifference(quick, PathRace(0.6)), "");
}

TEST(SeededRun, AStreetChaseWithTheLawyersVideoIsTheSameOnASlowerMachine) {
    const std::vector<std::string> quick = StreetChase(0.0);
    ASSERT_NE(quick.back().find("hired a lawyer by video and went free"), std::string::npos)
        << quick.back();
    EXPECT_EQ(FirstDifference(quick, StreetChase(0.6)), "");
}

}  // namespace
