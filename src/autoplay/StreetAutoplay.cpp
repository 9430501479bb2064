// The street chase bot: the mode picker and start, the steering strip with the police, the
// lesson, the escape and the ways out of an arrest, and the report at the end of each attempt.
#include "autoplay/StreetAutoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/GamingRocker.h"
#include "ui/LoadingPanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/TipsControl.h"

namespace {
constexpr float kPreyRange = 40.0f;        // metres ahead the bot looks for traffic to ram
constexpr float kPreyMinGap = 3.0f;        // closer than this it is already being rammed
constexpr float kBigThingBeside = 3.0f;    // metres across within which a big thing is in the way
constexpr int kLookFrames = 15;            // how often the bot looks again
constexpr float kKerb = 1.2f;              // metres the bot keeps off each edge of the road
constexpr float kStripHeight = 0.12f;      // of the screen, where the finger rests on the strip
constexpr double kAttemptSeconds = 300;    // an attempt that has not ended by then is stuck
constexpr int kArrestsPerLevel = 8;        // arrests on one level after which the bot stops
constexpr double kLawyerWaitSeconds = 30;  // a lawyer's video that has not ended by then failed
// Road blocks: how far ahead the bot watches them, how far behind the car they still count,
// how far across it keeps from them, and the step of the positions it weighs.
constexpr float kRoadBlockRange = 90.0f;
constexpr float kRoadBlockBehind = 3.0f;
constexpr float kRoadBlockClear = 4.0f;
constexpr float kDodgeStep = 0.5f;
constexpr float kRoadBlockLookAhead = 1.5f;  // seconds of a block's slide the bot allows for
constexpr engine::Vec2 kDefaultBand{-31.0f, -20.0f};

GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

template <class T>
bool Shown(const engine::Ref<T>& part) {
    return part && part->gameObject().activeInHierarchy();
}
}  // namespace

StreetAutoplay::StreetAutoplay(int levels) : levels_(std::max(1, levels)) {}

void StreetAutoplay::update() {
    if (hands_.adInTheWay(world())) return;
    RaceCar player;
    const bool inRace = phase_ == Phase::Countdown || phase_ == Phase::Racing;
    if (!hands_.playerCar(player, inRace, "autoplay: the street has no getaway car")) {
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
        case Phase::Escaped:
            escaped();
            break;
        case Phase::Paying:
            paid();
            break;
        case Phase::Arrested:
            arrested();
            break;
        case Phase::AdmitGuilt:
            admitGuilt();
            break;
        case Phase::Lawyer:
            lawyer();
            break;
        case Phase::LeavingArrest:
            leftArrest();
            break;
        case Phase::Done:
            break;
    }
}

// The street chase on the picker, the street standing ready, then the start button.
void StreetAutoplay::waitForHome() {
    const auto stands = [](const CurrentRace& current) {
        return current.IsReady() && current.StreetStartX();
    };
    if (!hands_.startFromHome(RaceMode::Street, stands)) return;
    level_ = CurrentRace::Get()->GameLevel().value_or(BotHands::AccountInt("Account.GameLevel"));
    phase_ = Phase::Countdown;
}

// The street leaves the race-running flag up after a level, so the countdown itself is watched:
// it runs, then it ends. A start tap that did not land is made again.
void StreetAutoplay::countdown() {
    switch (hands_.watchCountdown()) {
        case BotHands::Countdown::Running:
            break;
        case BotHands::Countdown::Ended:
            phase_ = Phase::Racing;
            raceStart_ = engine::Time::time();
            break;
        case BotHands::Countdown::Missed:
            phase_ = Phase::WaitHome;
            break;
    }
}

void StreetAutoplay::race(const CurrentRace& current, const RaceCar& player) {
    GamingPanel* gaming = Gaming();
    if (!gaming) return;
    if (Shown(gaming->mEscapeArrest)) {
        raceEnd_ = engine::Time::time();
        hands_.lift();
        phase_ = Phase::Escaped;
        return;
    }
    if (Shown(gaming->mUnderArrest)) {
        hands_.lift();
        raceEnd_ = engine::Time::time();
        pending_ = attemptLine();
        pendingRow_ = reportRow("crash");
        phase_ = Phase::Arrested;
        return;
    }
    if (engine::Time::time() - hands_.startTime() > kAttemptSeconds) {
        hands_.report(levelLabel() + ": no escape and no arrest in time, stopping");
        phase_ = Phase::Done;
        return;
    }
    if (lesson()) return;
    if (player.mIsDeath || !current.IsRunning()) {
        hands_.lift();
        return;
    }
    if (engine::Time::frameCount() % kLookFrames == 0) lookAhead();
    current.PoliceInPlay(police_);
    carSpeed_ = player.mSpeed;
    steerTo(chooseTarget(current, player));
}

void StreetAutoplay::lookAhead() {
    bigThings_.clear();
    for (engine::GameObject* object : world().findObjectsWithTag("BigThing"))
        bigThings_.emplace_back(object);
}

bool StreetAutoplay::lesson() {
    TipsControl* tips = TipsControl::mInstance;
    if (!tips || !tips->mIsTeaching) return false;
    hands_.lift();
    if (hands_.input().pending()) return true;
    for (const char* button : {"Continue", "Continue2", "Continue3"}) {
        if (hands_.tapButton(tips->transform(), button)) break;
    }
    return true;
}

// A chase police car that has spun out pays twice what traffic does, so the nearest one ahead
// comes first. The traffic is the race's cars after the getaway car; a big thing beside a car
// would stop the getaway car dead, so the bot leaves that car alone. Whatever it goes for, it
// keeps clear of the road blocks.
float StreetAutoplay::chooseTarget(const CurrentRace& current, const RaceCar& player) const {
    const engine::Vec2 band = current.LaneBand().value_or(kDefaultBand);
    float target = (band.x + band.y) * 0.5f;
    float nearest = kPreyRange;
    const std::optional<GetawayCarState> getaway = current.GetawayCar();
    const float carZ = getaway ? getaway->mPosition.z : player.mDistanceTravelled;
    const float start = carZ - player.mDistanceTravelled;  // world z of distance 0
    bool chaser = false;
    for (const PoliceCarState& police : police_) {
        if (!police.mIsChase || !police.mIsOutofControl || police.mIsDead) continue;
        const float gap = police.mPosition.z - carZ;
        const float x = police.mPosition.x;
        if (gap <= kPreyMinGap || gap >= nearest || x < band.x || x > band.y) continue;
        nearest = gap;
        target = x;
        chaser = true;
    }
    RaceCar car;
    for (int i = 1; !chaser && i < current.CarCount(); ++i) {
        if (!current.GetCar(i, car) || car.mIsOutofControl || car.mIsDeath || car.mIsInAir)
            continue;
        const float gap = car.mDistanceTravelled - player.mDistanceTravelled;
        if (gap <= kPreyMinGap || gap >= nearest || car.mLane < band.x || car.mLane > band.y)
            continue;
        const auto beside = [&](const engine::Ref<engine::GameObject>& big) {
            if (!big || !big->activeInHierarchy()) return false;
            const engine::Vec3 b = big->transform().position();
            const float bigGap = b.z - start - player.mDistanceTravelled;
            return bigGap > 0 && bigGap < gap + kPreyMinGap &&
                   std::fabs(b.x - car.mLane) < kBigThingBeside;
        };
        if (std::any_of(bigThings_.begin(), bigThings_.end(), beside)) continue;
        nearest = gap;
        target = car.mLane;
    }
    return clearOfRoadBlocks(std::clamp(target, band.x + kKerb, band.y - kKerb), band, carZ);
}

// A road block skids across the road once near, and a head-on meeting can throw the car: the
// bot weighs positions across the road and takes the one nearest its target that is clear of
// every road block ahead, or the clearest when none is.
float StreetAutoplay::clearOfRoadBlocks(float target, engine::Vec2 band, float z) const {
    const auto clearance = [&](float x) {
        float clear = std::numeric_limits<float>::max();
        for (const PoliceCarState& police : police_) {
            const float gap = police.mPosition.z - z;
            if (police.mIsChase || gap < -kRoadBlockBehind || gap > kRoadBlockRange) continue;
            // A skidding block slides across the road: judge where it will be when the car
            // meets it, not where it is.
            const float closing = std::max(carSpeed_ - police.mVelocity.z, 1.0f);
            const float meet = std::clamp(gap / closing, 0.0f, kRoadBlockLookAhead);
            const float across = police.mPosition.x + police.mVelocity.x * meet;
            clear = std::min({clear, std::fabs(police.mPosition.x - x), std::fabs(across - x)});
        }
        return clear;
    };
    float best = target;
    float bestClear = clearance(target);
    if (bestClear >= kRoadBlockClear) return target;
    float bestMove = std::numeric_limits<float>::max();
    for (float x = band.x + kKerb; x <= band.y - kKerb; x += kDodgeStep) {
        const float clear = clearance(x);
        const float move = std::fabs(x - target);
        const bool better = clear >= kRoadBlockClear
                                ? bestClear < kRoadBlockClear || move < bestMove
                                : bestClear < kRoadBlockClear && clear > bestClear;
        if (!better) continue;
        best = x;
        bestClear = clear;
        bestMove = move;
    }
    return best;
}

// The strip maps the screen's width onto the rocker's range: the finger goes where x lies.
void StreetAutoplay::steerTo(float x) {
    GamingPanel* gaming = Gaming();
    const GamingRocker* rocker = gaming ? gaming->mGamingRocker.get() : nullptr;
    if (!rocker || !rocker->gameObject().activeInHierarchy()) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float share = (x - rocker->mMinX) / (rocker->mMaxX - rocker->mMinX);
    hands_.holdAt(
        {std::clamp(share * width, 1.0f, width - 1.0f), engine::Screen::height() * kStripHeight});
}

float StreetAutoplay::haul() const {
    const GamingPanel* gaming = Gaming();
    return gaming && gaming->mGamingResult ? gaming->mGamingResult->mTotalMoney : 0.0f;
}

std::string StreetAutoplay::attemptLine() const {
    const CurrentRace* current = CurrentRace::Get();
    const std::optional<int> blocks = current ? current->BlocksDriven() : std::nullopt;
    return levelLabel() + ": blocks " + (blocks ? std::to_string(*blocks) : "?") +
           ", robbery money " + engine::formatN0(haul());
}

// The row of the attempt now ending; its money is read when the ending has paid.
RaceReportRow StreetAutoplay::reportRow(const char* outcome) const {
    const CurrentRace* current = CurrentRace::Get();
    RaceReportRow row;
    row.mode = "street";
    row.race = won_ + 1;
    row.level = level_ + 1;
    row.name = current ? current->LevelName() : std::string();
    row.outcome = outcome;
    row.seconds = raceEnd_ - raceStart_;
    return row;
}

// "..., money after 21,180, escaped", once the money the ending paid is in the account.
void StreetAutoplay::reportAttempt(const std::string& ending) {
    if (!hands_.reportPaid(pending_ + ", money after ", ", " + ending, pendingRow_)) ++unsaved_;
}

// The escape screen: note the level, then go home, which pays the haul.
void StreetAutoplay::escaped() {
    GamingPanel* gaming = Gaming();
    if (!gaming || !gaming->mEscapeArrest || hands_.input().pending()) return;
    pending_ = attemptLine();
    pendingRow_ = reportRow("finish");
    pendingRow_.reward = static_cast<long long>(haul());
    if (hands_.tapButton(gaming->mEscapeArrest->transform(), "escape_home")) phase_ = Phase::Paying;
}

void StreetAutoplay::paid() {
    GamingPanel* gaming = Gaming();
    if (gaming && Shown(gaming->mEscapeArrest)) return;
    reportAttempt("escaped");
    ++won_;
    arrests_ = 0;
    phase_ = won_ >= levels_ ? Phase::Done : Phase::WaitHome;
}

// The popup's way out for this arrest; after a lawyer's video that failed, breaking out.
void StreetAutoplay::arrested() {
    GamingPanel* gaming = Gaming();
    if (!gaming || !gaming->mUnderArrest || hands_.input().pending()) return;
    engine::Transform& popup = gaming->mUnderArrest->transform();
    const auto way = static_cast<ArrestExit>(arrestsInAll_ % 4);
    if (videoFailed_ || way == ArrestExit::BreakOut) {
        if (!hands_.tapButton(popup, "arrest_break_out")) return;
        exitTaken_ = "broke out";
        phase_ = Phase::LeavingArrest;
    } else if (way == ArrestExit::AdmitGuilt) {
        if (hands_.tapButton(popup, "arrest_admit_guilt")) phase_ = Phase::AdmitGuilt;
    } else if (hands_.tapButton(popup, "arrest_hire_lawyer")) {
        lawyerAsked_ = engine::Time::time();
        phase_ = Phase::Lawyer;
    }
}

void StreetAutoplay::admitGuilt() {
    GamingPanel* gaming = Gaming();
    if (!gaming || !Shown(gaming->mAdmitGuilt) || hands_.input().pending()) return;
    if (!hands_.tapButton(gaming->mAdmitGuilt->transform(), "close")) return;
    exitTaken_ = "admitted guilt";
    phase_ = Phase::LeavingArrest;
}

// The video plays over everything (the ad screen's close waits for its end); then the case is
// won, or the no-video notice says it failed and the bot closes it and breaks out instead.
void StreetAutoplay::lawyer() {
    GamingPanel* gaming = Gaming();
    if (!gaming || hands_.input().pending()) return;
    if (Shown(gaming->mWinLawsuit)) {
        const bool sue =
            static_cast<ArrestExit>(arrestsInAll_ % 4) == ArrestExit::LawyerSueForDamage;
        if (!hands_.tapButton(gaming->mWinLawsuit->transform(),
                              sue ? "arrest_sue_for_damage" : "arrest_free_to_go"))
            return;
        exitTaken_ = sue ? "hired a lawyer by video and sued for damages"
                         : "hired a lawyer by video and went free";
        phase_ = Phase::LeavingArrest;
        return;
    }
    const LoadingPanel* loading = LoadingPanel::mInstance;
    const engine::GameObject* notice = loading ? loading->mNoVideoRoot.get() : nullptr;
    if (notice && notice->activeInHierarchy()) {
        if (!hands_.tapButton(loading->mNoVideoRoot->transform(), "Close")) return;
        videoFailed_ = true;
        phase_ = Phase::Arrested;
    } else if (engine::Time::time() - lawyerAsked_ > kLawyerWaitSeconds) {
        videoFailed_ = true;
        phase_ = Phase::Arrested;
    }
}

// Home again with the street built anew: the attempt's line, then the level once more.
void StreetAutoplay::leftArrest() {
    GamingPanel* gaming = Gaming();
    if (gaming &&
        (Shown(gaming->mUnderArrest) || Shown(gaming->mAdmitGuilt) || Shown(gaming->mWinLawsuit)))
        return;
    reportAttempt("arrested, " +
                  std::string(videoFailed_ ? "the lawyer's video failed and it " : "") +
                  exitTaken_);
    ++arrestsInAll_;
    videoFailed_ = false;
    if (++arrests_ >= kArrestsPerLevel) {
        hands_.report(levelLabel() + ": giving up after " + std::to_string(arrests_) + " arrests");
        phase_ = Phase::Done;
        return;
    }
    phase_ = Phase::WaitHome;
}

// "autoplay: street level 2", the level as the home screen counts it.
std::string StreetAutoplay::levelLabel() const {
    return "autoplay: street level " + std::to_string(level_ + 1);
}
