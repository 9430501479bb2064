// BotHands: what every bot does with the screen as a player does: finds a button by its name
// under a panel and taps its middle, waits for a shown ad's close button and presses it, and
// keeps its report one line an event.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "autoplay/RaceReport.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScriptedInput;
class Transform;
class World;
}  // namespace engine

class AdScreen;
class HomePanel;
enum class RaceMode;

class BotHands {
  public:
    BotHands();
    ~BotHands();

    engine::ScriptedInput& input();
    // A shown ad covers the game: true while it does (its close button is pressed once shown,
    // a rewarded video's once it has played to its end).
    bool adInTheWay(engine::World& world);
    // Taps the named button below a panel once it is on screen; false while it is not.
    bool tapButton(engine::Transform& panel, std::string_view name);
    // True once the home screen's picker has `mode` chosen; until then taps its card.
    bool pickMode(HomePanel& home, RaceMode mode);
    static engine::GameObject* FindByName(engine::Transform& t, std::string_view name);

    void report(const std::string& line);
    const std::string& outcome() const { return outcome_; }
    // Where record() appends its rows (--report-csv); empty: nowhere.
    void recordTo(std::string path) { recordPath_ = std::move(path); }
    // Appends the row to the record file; a failed write is reported once as a line.
    void record(const RaceReportRow& row);

  private:
    std::unique_ptr<engine::ScriptedInput> input_;
    engine::Ref<AdScreen> ads_;
    std::string outcome_;
    std::string recordPath_;
    bool recordFailed_ = false;
};
