// The track race bot: the mode picker and start, the drag steering, the collect button, and the
// report at the end of each race.
#include "autoplay/TrackAutoplay.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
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
constexpr float kBandScreenShare = 0.5f;  // the drag across this share spans the band
constexpr engine::Vec2 kDefaultBand{-5.0f, 5.0f};

TrackRankList* RankList() {
    GamingPanel* gaming = MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
    return gaming ? gaming->mTrackRankList.get() : nullptr;
}

bool Shown(const engine::Component* part) {
    return part && part->gameObject().activeInHierarchy();
}
}  // namespace

TrackAutoplay::TrackAutoplay(int races) : races_(std::max(1, races)) {}

void TrackAutoplay::update() {
    if (hands_.adInTheWay(world())) return;
    RaceCar player;
    const bool inRace = phase_ == Phase::Countdown || phase_ == Phase::Racing;
    if (!hands_.playerCar(player, inRace, "autoplay: the track race has no player's car")) {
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
            race(*CurrentRace::Get(), player);  // there while racing: checked above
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
    const auto stands = [](const CurrentRace& current) {
        return current.IsReady() && current.SteeringTarget() && !current.IsFinish();
    };
    if (!hands_.startFromHome(RaceMode::Track, stands)) return;
    nextCruiseChange_ = 0.0;
    phase_ = Phase::Countdown;
}

// The countdown runs, then ends with the race running; a start tap that did not land (the home
// screen still coming back) is made again.
void TrackAutoplay::countdown() {
    switch (hands_.watchCountdown(true)) {
        case BotHands::Countdown::Running:
            break;
        case BotHands::Countdown::Ended:
            phase_ = Phase::Racing;
            racingFrom_ = engine::Time::time();
            break;
        case BotHands::Countdown::Missed:
            phase_ = Phase::WaitHome;
            break;
    }
}

void TrackAutoplay::race(CurrentRace& current, const RaceCar& player) {
    if (current.IsFinish()) {
        hands_.lift();
        collect(current, player);
        return;
    }
    if (engine::Time::time() - hands_.startTime() > kRaceSeconds) {
        hands_.lift();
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
    if (!hands_.fingerDown()) {
        RaceCar player;
        if (!current.GetCar(0, player)) return;
        pressAt_ = {width * 0.5f, engine::Screen::height() * kPressHeight};
        laneAtPress_ = player.mLane;
        hands_.press(pressAt_);
        return;
    }
    const engine::Vec2 band = current.LaneBand().value_or(kDefaultBand);
    hands_.dragTo(
        {pressAt_.x + (target - laneAtPress_) * width * kBandScreenShare / (band.y - band.x),
         pressAt_.y});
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
    pendingRow_ =
        RaceReportRow{.mode = "track",
                      .race = collected_ + 1,
                      .level = engine::saturatingAdd(BotHands::AccountInt("Account.GameLevel"), 1),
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
    if (!hands_.reportPaid(pending_ + ", money after collect ", "", pendingRow_)) ++unsaved_;
    ++collected_;
    phase_ = collected_ >= races_ ? Phase::Done : Phase::WaitHome;
}

// "autoplay: track race 2 on Scenes/Track/Mountain (level 2)", the level as the home screen
// counts it.
std::string TrackAutoplay::raceLabel(const CurrentRace& current) const {
    return "autoplay: track race " + std::to_string(collected_ + 1) + " on " + current.LevelName() +
           " (level " +
           std::to_string(engine::saturatingAdd(BotHands::AccountInt("Account.GameLevel"), 1)) +
           ")";
}
