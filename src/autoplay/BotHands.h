// BotHands: what every bot does with the screen as a player does: finds a button by its name
// under a panel and taps its middle, waits for a shown ad's close button and presses it, starts
// a race from the home screen and watches its countdown, keeps one steering finger, and keeps its
// report one line an event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "autoplay/RaceReport.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class ScriptedInput;
class Transform;
class World;
}  // namespace engine

class AdScreen;
class CurrentRace;
struct RaceCar;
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
    static HomePanel* Home();
    static int AccountInt(const char* key);  // 0 without an account store

    // Reads the current race's player's car into `player` (left empty when there is none).
    // False when the bot must stop: it is in a phase that drives the car (`needed`) and there is
    // none; it then says `missing`.
    bool playerCar(RaceCar& player, bool needed, const std::string& missing);

    // On the home screen: `mode` picked, the race standing (`stands`) and the loading cover
    // gone, then Start tapped. True on the frame it taps; startTime() is then that frame's.
    bool startFromHome(RaceMode mode, const std::function<bool(const CurrentRace&)>& stands);
    double startTime() const { return startTime_; }
    enum class Countdown { Running, Ended, Missed };
    // After startFromHome: the countdown shows, then ends (with the race running too when
    // `untilRunning`); Missed when the start tap showed none in time and is to be made again.
    Countdown watchCountdown(bool untilRunning = false);

    // The one steering finger: put down, slid and lifted, one pointer event a frame.
    bool fingerDown() const { return fingerDown_; }
    engine::Vec2 finger() const { return pointer_; }
    void press(engine::Vec2 at);
    // Moves a finger that is down to `to` once it is half a pixel or more from where it was
    // last moved; off the screen's edge it is lifted instead.
    void dragTo(engine::Vec2 to);
    // Puts the finger down at `to`, or moves it there once it is half a pixel or more from the
    // last frame's place.
    void holdAt(engine::Vec2 to);
    void lift();

    void report(const std::string& line);
    const std::string& outcome() const { return outcome_; }
    // Where record() appends its rows (--report-csv); empty: nowhere.
    void recordTo(std::string path) { recordPath_ = std::move(path); }
    // Appends the row to the record file; a failed write is reported once as a line.
    void record(const RaceReportRow& row);
    // The end of a paid race: `before`, the account's money and `after` as one line, with why
    // it was not saved when the last save failed; the row records that money. False when the
    // save failed.
    bool reportPaid(const std::string& before, const std::string& after, RaceReportRow row);

  private:
    std::unique_ptr<engine::ScriptedInput> input_;
    engine::Ref<AdScreen> ads_;
    std::string outcome_;
    std::string recordPath_;
    bool recordFailed_ = false;
    double startTime_ = 0.0;  // game time of the last start tap
    bool countdownSeen_ = false;
    bool fingerDown_ = false;
    engine::Vec2 pointer_;
};
