// The path race bot: start button, drag steering, launches, and the report at the end.
#include "autoplay/PathAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/DataManager.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/PathPlayerFail.h"
#include "ui/TrackRankList.h"

namespace {
constexpr float kPreyRange = 45.0f;    // metres ahead the bot looks for a car to ram
constexpr float kPreyMinGap = 2.0f;    // closer than this it is already being rammed
constexpr float kLaneTarget = 1.4f;    // the widest target that still moves the car
constexpr float kLaunchWindUp = 1.2f;  // target held before the swipe
constexpr float kLaunchSwipe = 1.9f;   // where the swipe throws the finger
constexpr int kWindUpFrames = 8;
constexpr float kLaunchAfter = 130.0f;  // launches need distance 120; a margin
constexpr float kLaunchBeforeEnd = 150.0f;
constexpr float kFirstLaunchDelay = 8.0f;  // seconds
constexpr float kLaunchGapMin = 12.0f, kLaunchGapMax = 25.0f;
constexpr float kPressHeight = 0.35f;  // of the screen, clear of the panel's buttons
// Crashed attempts the bot allows itself on one race: a long run meets many crashes, spread over
// its races, and only a race it cannot get through stops it.
constexpr int kSpareAttempts = 5;
constexpr engine::Vec2 kDefaultBand{-1.6f, 1.6f};  // the steering band when there is no car

bool IsGameStart() {
    const HomePanel* home = BotHands::Home();
    return home && home->mIsGameStart;
}

std::string Format(const char* pattern, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
}  // namespace

PathAutoplay::PathAutoplay(int races) : races_(std::max(1, races)) {}
PathAutoplay::~PathAutoplay() = default;

void PathAutoplay::update() {
    RaceCar player;
    const bool driving = phase_ != Phase::WaitHome && phase_ != Phase::Done;
    if (!hands_.playerCar(player, driving, "autoplay: the race has no player's car")) {
        phase_ = Phase::Done;
        return;
    }
    if (hands_.adInTheWay(world())) return;
    switch (phase_) {
        case Phase::WaitHome:
            waitForHome();
            break;
        case Phase::Countdown:
            if (IsGameStart()) {
                phase_ = Phase::Racing;
                raceStart_ = engine::Time::time();
                nextLaunchTime_ = engine::Time::time() + kFirstLaunchDelay;
            }
            break;
        case Phase::Racing:
            race(player);
            break;
        case Phase::Finishing:
            collect(player);
            break;
        case Phase::Collecting:
            afterCollect();
            break;
        case Phase::Crashed:
            afterCrash();
            break;
        case Phase::Done:
            break;
    }
}

// The start button, once the level stands ready and the home screen is up.
void PathAutoplay::waitForHome() {
    const auto stands = [](const CurrentRace& current) { return current.IsReady(); };
    if (!hands_.startFromHome(RaceMode::Path, stands)) return;
    ++attempts_;
    phase_ = Phase::Countdown;
}

void PathAutoplay::race(const RaceCar& player) {
    const CurrentRace& current = *CurrentRace::Get();
    if (current.IsFinish()) {
        raceEnd_ = engine::Time::time();
        hands_.lift();
        phase_ = Phase::Finishing;
        return;
    }
    if (player.mIsDeath) {
        raceEnd_ = engine::Time::time();
        hands_.lift();
        hands_.report(raceLabel() + ": crashed at " +
                      Format("%.1f of %.1f m", player.mDistanceTravelled, current.CourseLength()) +
                      ", back to the start");
        hands_.record(reportRow("crash"));
        phase_ = Phase::Crashed;
        return;
    }
    if (!IsGameStart()) return;
    if (player.mIsInAir) {
        if (hands_.fingerDown() && launchFrames_ == 0) hands_.lift();
        return;
    }
    if (launchFrames_ == 0 && wantsLaunch(player)) launchFrames_ = 1;
    if (launchFrames_ > 0) {
        if (!hands_.fingerDown()) return press(player);
        if (launchFrames_ <= kWindUpFrames) {
            steerTo(kLaunchWindUp);
        } else if (launchFrames_ == kWindUpFrames + 1) {
            steerTo(kLaunchSwipe);
        } else {
            hands_.lift();  // a lifted finger leaves the heading alone in the air
            launchFrames_ = 0;
            nextLaunchTime_ =
                engine::Time::time() + engine::Random::range(kLaunchGapMin, kLaunchGapMax);
            return;
        }
        ++launchFrames_;
        return;
    }
    if (!hands_.fingerDown()) return press(player);
    steerTo(chooseTarget(player));
}

float PathAutoplay::chooseTarget(const RaceCar& player) const {
    const CurrentRace& current = *CurrentRace::Get();
    std::optional<float> preyLane;
    float nearest = kPreyRange;
    RaceCar car;
    for (int i = 1; i < current.CarCount(); ++i) {
        if (!current.GetCar(i, car) || car.mIsOutofControl) continue;
        const float gap = car.mDistanceTravelled - player.mDistanceTravelled;
        if (gap > kPreyMinGap && gap < nearest) {
            nearest = gap;
            preyLane = car.mLane;
        }
    }
    if (!preyLane) return 0.0f;
    return std::clamp(*preyLane / 1.5f, -kLaneTarget, kLaneTarget);
}

bool PathAutoplay::wantsLaunch(const RaceCar& player) const {
    const float length = CurrentRace::Get()->CourseLength();
    return engine::Time::time() >= nextLaunchTime_ && player.mDistanceTravelled > kLaunchAfter &&
           player.mDistanceTravelled < length - kLaunchBeforeEnd;
}

// Moves the finger to where the drag steering reads the target; a target off the screen's
// edge needs the finger lifted and put down again.
void PathAutoplay::steerTo(float target) {
    hands_.dragTo(pointerFor(target));
}

void PathAutoplay::press(const RaceCar& player) {
    pressAt_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * kPressHeight};
    offsetAtPress_ = player.mLane;
    hands_.press(pressAt_);
}

engine::Vec2 PathAutoplay::pointerFor(float target) const {
    const CurrentRace* current = CurrentRace::Get();
    const engine::Vec2 band = current ? current->LaneBand().value_or(kDefaultBand) : kDefaultBand;
    const float halfWidth = engine::Screen::width() * 0.5f;
    return {pressAt_.x + (target - offsetAtPress_) * halfWidth / (band.y - band.x), pressAt_.y};
}

// The rank list is up: note the race, then collect.
void PathAutoplay::collect(const RaceCar& player) {
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    TrackRankList* list = gaming ? gaming->mTrackRankList.get() : nullptr;
    const CurrentRace& current = *CurrentRace::Get();
    if (!list || !list->mIsStartTwinkle) return;
    const int row = current.PlayerRow();
    const float reward = current.RankReward(row).value_or(0.0f);
    pending_ = raceLabel() + ": rank " + std::to_string(row + 1) + " of " +
               std::to_string(current.CarCount()) + ", kills " +
               std::to_string(player.mCarKillNumber) + ", score " +
               std::to_string(static_cast<long long>(player.mCarGetScore)) + ", reward " +
               std::to_string(static_cast<long long>(reward));
    pendingRow_ = reportRow("finish");
    pendingRow_.rank = row + 1;
    pendingRow_.cars = current.CarCount();
    pendingRow_.kills = player.mCarKillNumber;
    pendingRow_.score = static_cast<long long>(player.mCarGetScore);
    pendingRow_.reward = static_cast<long long>(reward);
    if (hands_.tapButton(list->transform(), "Collect")) phase_ = Phase::Collecting;
}

// Collect raised the level and reset the race; the next one starts from the home screen.
void PathAutoplay::afterCollect() {
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    TrackRankList* list = gaming ? gaming->mTrackRankList.get() : nullptr;
    if (list && list->mIsStartTwinkle) return;
    if (!hands_.reportPaid(pending_ + ", money after collect ", "", pendingRow_)) ++unsaved_;
    ++collected_;
    attempts_ = 0;
    phase_ = collected_ >= races_ ? Phase::Done : Phase::WaitHome;
}

// The fail screen: back to the start of the same level, and another attempt.
void PathAutoplay::afterCrash() {
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    if (!gaming || !gaming->mPathPlayerFail) return;
    if (attempts_ > kSpareAttempts) {
        hands_.report("autoplay: giving up after " + std::to_string(attempts_) + " attempts");
        phase_ = Phase::Done;
        return;
    }
    if (hands_.tapButton(gaming->mPathPlayerFail->transform(), "BackStart"))
        phase_ = Phase::WaitHome;
}

// "autoplay: race 2 on Levels/Path2 (level 2)", the level as the home screen counts it.
std::string PathAutoplay::raceLabel() const {
    const CurrentRace* current = CurrentRace::Get();
    const int level = BotHands::AccountInt("Account.GameLevel");
    return "autoplay: race " + std::to_string(collected_ + 1) + " on " +
           (current ? current->LevelName() : std::string()) + " (level " +
           std::to_string(engine::saturatingAdd(level, 1)) + ")";
}

// The row of the attempt now ending, its race figures left for the caller.
RaceReportRow PathAutoplay::reportRow(const char* outcome) const {
    const CurrentRace* current = CurrentRace::Get();
    const DataManager* store = DataManager::mInstance;
    RaceReportRow row;
    row.mode = "path";
    row.race = collected_ + 1;
    row.level = engine::saturatingAdd(store ? store->GetAccountInt("Account.GameLevel") : 0, 1);
    row.name = current ? current->LevelName() : std::string();
    row.outcome = outcome;
    row.money = store ? store->GetAccountInt("Account.Money") : 0;
    row.seconds = raceEnd_ - raceStart_;
    return row;
}
