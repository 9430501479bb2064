// The track race bot: the mode picker and start, the drag steering, the collect button, and the
// report at the end of each race.
#include "autoplay/TrackAutoplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/TrackRankList.h"

namespace {
constexpr float kPreyRange = 30.0f;  // metres ahead the bot looks for an opponent to ram
constexpr float kPreyMinGap = 3.0f;  // closer than this it is already being rammed
constexpr float kCruiseMinSeconds = 2.5f, kCruiseMaxSeconds = 6.0f;
constexpr float kKerb = 0.5f;             // metres the bot keeps inside each edge of the band
constexpr float kPressHeight = 0.35f;     // of the screen, clear of the panel's buttons
constexpr double kRaceSeconds = 300;      // a race that has not finished by then is stuck
constexpr double kStartTapSeconds = 2;    // a start tap shows its countdown within this
constexpr float kBandScreenShare = 0.5f;  // the drag across this share spans the band
constexpr engine::Vec2 kDefaultBand{-5.0f, 5.0f};

HomePanel* Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}

TrackRankList* RankList() {
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    return gaming ? gaming->mTrackRankList.get() : nullptr;
}

bool Shown(const engine::Component* part) {
    return part && part->gameObject().activeInHierarchy();
}

int AccountInt(const char* key) {
    return DataManager::mInstance ? DataManager::mInstance->GetAccountInt(key) : 0;
}
}  // namespace

TrackAutoplay::TrackAutoplay(int races) : races_(std::max(1, races)) {}

void TrackAutoplay::update() {
    if (hands_.adInTheWay(world())) return;
    CurrentRace* current = CurrentRace::Get();
    RaceCar player;
    const bool hasPlayer = current && current->GetCar(0, player);
    if ((phase_ == Phase::Countdown || phase_ == Phase::Racing) && !hasPlayer) {
        hands_.report("autoplay: the track race has no player's car");
        phase_ = Phase::Done;
        return;
    }
    switch (phase_) {
        case Phase::WaitHome:
            waitForHome();
            break;
        case Phase::Countdown:
            countdown();
            break;
        case Phase::Racing:
            race(*current, player);
            break;
        case Phase::Collecting:
            afterCollect();
            break;
        case Phase::Done:
            break;
    }
}

// The track race on the picker, its course standing ready (a race steered by a target across
// the road), then the start button.
void TrackAutoplay::waitForHome() {
    HomePanel* home = Home();
    if (!home || home->mIsClick || hands_.input().pending()) return;
    if (!hands_.pickMode(*home, RaceMode::Track)) return;
    const CurrentRace* current = CurrentRace::Get();
    if (!current || !current->IsReady() || !current->SteeringTarget() || current->IsFinish())
        return;
    if (home->mLoadingPanel && Shown(home->mLoadingPanel.get())) return;
    if (!hands_.tapButton(home->transform(), "Start")) return;
    raceStart_ = engine::Time::time();
    countdownSeen_ = false;
    nextCruiseChange_ = 0.0;
    phase_ = Phase::Countdown;
}

// The countdown runs, then ends with the race running; a start tap that did not land (the home
// screen still coming back) is made again.
void TrackAutoplay::countdown() {
    const HomePanel* home = Home();
    if (!home) return;
    if (home->mIsClick) {
        countdownSeen_ = true;
        return;
    }
    if (countdownSeen_) {
        if (home->mIsGameStart && !home->isInvoking("HideTimeCountDownPanel")) {
            phase_ = Phase::Racing;
            racingFrom_ = engine::Time::time();
        }
        return;
    }
    if (engine::Time::time() - raceStart_ > kStartTapSeconds) phase_ = Phase::WaitHome;
}

void TrackAutoplay::race(CurrentRace& current, const RaceCar& player) {
    if (current.IsFinish()) {
        lift();
        collect(current, player);
        return;
    }
    if (engine::Time::time() - raceStart_ > kRaceSeconds) {
        lift();
        hands_.report(raceLabel(current) + ": no finish in time, stopping");
        phase_ = Phase::Done;
        return;
    }
    steerTo(current, chooseTarget(current, player));
}

float TrackAutoplay::chooseTarget(const CurrentRace& current, const RaceCar& player) {
    const engine::Vec2 band = current.LaneBand().value_or(kDefaultBand);
    if (engine::Time::time() >= nextCruiseChange_) {
        cruise_ = engine::Random::range(band.x, band.y);
        nextCruiseChange_ =
            engine::Time::time() + engine::Random::range(kCruiseMinSeconds, kCruiseMaxSeconds);
    }
    float target = cruise_;
    float nearest = kPreyRange;
    RaceCar car;
    for (int i = 1; i < current.CarCount(); ++i) {
        if (!current.GetCar(i, car) || car.mIsDeath) continue;
        const float gap = car.mDistanceTravelled - player.mDistanceTravelled;
        if (gap > kPreyMinGap && gap < nearest) {
            nearest = gap;
            target = car.mLane;
        }
    }
    return std::clamp(target, band.x + kKerb, band.y - kKerb);
}

// The drag reads the target from where the finger went down: the finger goes where the target
// lies, and is put down again when that is off the screen.
void TrackAutoplay::steerTo(const CurrentRace& current, float target) {
    if (hands_.input().pending()) return;
    const float width = static_cast<float>(engine::Screen::width());
    if (!fingerDown_) {
        RaceCar player;
        if (!current.GetCar(0, player)) return;
        pressAt_ = {width * 0.5f, engine::Screen::height() * kPressHeight};
        pointer_ = pressAt_;
        laneAtPress_ = player.mLane;
        hands_.input().pointerDown(pressAt_, engine::Time::frameCount() + 1);
        fingerDown_ = true;
        return;
    }
    const engine::Vec2 band = current.LaneBand().value_or(kDefaultBand);
    const engine::Vec2 to{
        pressAt_.x + (target - laneAtPress_) * width * kBandScreenShare / (band.y - band.x),
        pressAt_.y};
    if (to.x < 1.0f || to.x > width - 1.0f) {
        lift();
        return;
    }
    if (std::fabs(to.x - pointer_.x) < 0.5f) return;
    pointer_ = to;
    hands_.input().pointerMove(to, engine::Time::frameCount() + 1);
}

void TrackAutoplay::lift() {
    if (!fingerDown_) return;
    hands_.input().pointerUp(pointer_, engine::Time::frameCount() + 1);
    fingerDown_ = false;
}

// The rank list is up: note the race, then collect.
void TrackAutoplay::collect(const CurrentRace& current, const RaceCar& player) {
    TrackRankList* list = RankList();
    if (!Shown(list) || hands_.input().pending()) return;
    const int row = current.PlayerRow();
    const float reward = current.RankReward(row).value_or(0.0f);
    pending_ = raceLabel(current) + ": rank " + std::to_string(row + 1) + " of " +
               std::to_string(current.CarCount()) + ", kills " +
               std::to_string(player.mCarKillNumber) + ", score " +
               std::to_string(static_cast<long long>(player.mCarGetScore)) + ", reward " +
               std::to_string(static_cast<long long>(reward));
    pendingRow_ = RaceReportRow{.mode = "track",
                                .race = collected_ + 1,
                                .level = engine::saturatingAdd(AccountInt("Account.GameLevel"), 1),
                                .name = current.LevelName(),
                                .outcome = "finish",
                                .rank = row + 1,
                                .cars = current.CarCount(),
                                .kills = player.mCarKillNumber,
                                .score = static_cast<long long>(player.mCarGetScore),
                                .reward = current.CollectGain(),
                                .seconds = engine::Time::time() - racingFrom_};
    if (hands_.tapButton(list->transform(), "Collect")) phase_ = Phase::Collecting;
}

// Collect raised the level and put the race back; the next one starts from the home screen.
void TrackAutoplay::afterCollect() {
    if (Shown(RankList())) return;
    const DataManager* store = DataManager::mInstance;
    const std::string saveError = store ? store->LastSaveError() : "there is no account store";
    if (!saveError.empty()) ++unsaved_;
    hands_.report(pending_ + ", money after collect " +
                  engine::formatN0(AccountInt("Account.Money")) +
                  (saveError.empty() ? "" : ", not saved: " + saveError));
    pendingRow_.money = AccountInt("Account.Money");
    hands_.record(pendingRow_);
    ++collected_;
    phase_ = collected_ >= races_ ? Phase::Done : Phase::WaitHome;
}

// "autoplay: track race 2 on Scenes/Track/Mountain (level 2)", the level as the home screen
// counts it.
std::string TrackAutoplay::raceLabel(const CurrentRace& current) const {
    return "autoplay: track race " + std::to_string(collected_ + 1) + " on " + current.LevelName() +
           " (level " + std::to_string(engine::saturatingAdd(AccountInt("Account.GameLevel"), 1)) +
           ")";
}
