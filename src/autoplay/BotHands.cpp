// The bots' taps, their patience with ads, their start and finger, and their report.
#include "autoplay/BotHands.h"

#include <cmath>
#include <optional>

#include "core/DataManager.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ClickGate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "race/CurrentRace.h"
#include "services/AdScreen.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"

namespace {
constexpr int kAdSearchFrames = 30;     // while there is no ad screen, look again this often
constexpr double kStartTapSeconds = 2;  // a start tap shows its countdown within this
}  // namespace

BotHands::BotHands() = default;
BotHands::~BotHands() = default;

// Made on first use, once the input service stands.
engine::ScriptedInput& BotHands::input() {
    if (!input_) input_ = std::make_unique<engine::ScriptedInput>();
    return *input_;
}

// The answer is true for as long as the overlay is active, even in frames where no tap is made. A
// null overlay counts as no ad.
bool BotHands::adInTheWay(engine::World& world) {
    // Looked up once (a search of every object costs as much as a race frame), then kept.
    if (!ads_ && engine::Time::frameCount() % kAdSearchFrames == 0)
        ads_ = world.findObjectOfType<AdScreen>();
    AdScreen* ads = ads_.get();
    if (!ads || !ads->mOverlay || !ads->mOverlay->activeInHierarchy()) return false;
    // A rewarded video is watched to its end, as its countdown asks: closed before, it pays
    // nothing.
    const engine::AdNetwork* network = world.service<engine::AdNetwork>();
    const std::optional<engine::AdOverlay> ad = network ? network->overlay() : std::nullopt;
    // Only a rewarded video still playing holds back the tap. One that has ended, another format,
    // or no overlay from the network goes on to Close.
    const bool watching = ad && ad->format == engine::AdFormat::RewardedVideo && !ad->ended;
    // Waiting for pending input to clear keeps taps from piling up while an earlier one is still
    // to be played.
    if (!watching && ads->mClose && ads->mClose->activeInHierarchy() && !input().pending())
        tapButton(ads->transform(), "Close");
    return true;
}

// True means that a tap was queued, not that the button has reacted. A missing, inactive or gated
// button gives false, and the caller can try again in a later frame.
bool BotHands::tapButton(engine::Transform& panel, std::string_view name) {
    engine::GameObject* button = FindByName(panel, name);
    if (!button || !button->activeInHierarchy()) return false;
    // As a player waits for a screen to settle: a tap on one still opening would do nothing.
    if (!engine::ClickGate::clicksAllowed(*button)) return false;
    // The rectangle is only as fresh as the last layout, and a headless frame lays out just the
    // canvases that take pointer events, so lay out every canvas before reading it.
    engine::UiSystem::current().layoutNow();
    const engine::Vec2 centre = engine::RectTransform::of(*button).screenRect().center();
    input().tap(centre, engine::Time::frameCount() + 1);
    return true;
}

// A tap on a mode still returns false: a later call must find the picker on that mode before the
// start goes ahead. Without a picker there is nothing to wait for.
bool BotHands::pickMode(HomePanel& home, RaceMode mode) {
    const ModePicker* picker = home.mModePicker.get();
    if (!picker || picker->mRaceMode == mode) return true;
    if (!input().pending())
        tapButton(home.transform(), "Mode_" + std::string(ModePicker::ModeName(mode)));
    return false;
}

// Depth first, the object itself before its children: of several objects with the same name, the
// first in that order wins, whether active or not.
engine::GameObject* BotHands::FindByName(engine::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (engine::GameObject* found = FindByName(*t.child(i), name)) return found;
    }
    return nullptr;
}

HomePanel* BotHands::Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}

int BotHands::AccountInt(const char* key) {
    return DataManager::mInstance ? DataManager::mInstance->GetAccountInt(key) : 0;
}

// Makes at most one tap per call, on a mode or on Start, and is meant to be called again after
// false. The mode is settled before the current race is shown to stands. After true,
// watchCountdown tells whether the tap took effect.
bool BotHands::startFromHome(RaceMode mode, const std::function<bool(const CurrentRace&)>& stands) {
    HomePanel* home = Home();
    if (!home || home->mIsClick || input().pending()) return false;
    if (!pickMode(*home, mode)) return false;
    const CurrentRace* current = CurrentRace::Get();
    if (!current || !stands(*current)) return false;
    if (home->mLoadingPanel && home->mLoadingPanel->gameObject().activeInHierarchy()) return false;
    if (!tapButton(home->transform(), "Start")) return false;
    startTime_ = engine::Time::time();
    // Otherwise a countdown seen for an earlier start would count for this one.
    countdownSeen_ = false;
    return true;
}

// Missed is possible only while no countdown has been seen since the start tap: with a tap at time
// 10, it is returned once the time is past 12. Once one is seen, the wait has no time limit.
BotHands::Countdown BotHands::watchCountdown(bool untilRunning) {
    const HomePanel* home = Home();
    if (!home) return Countdown::Running;
    if (home->mIsClick) {
        countdownSeen_ = true;
        return Countdown::Running;
    }
    if (countdownSeen_) {
        // The countdown is over when its hiding call is no longer scheduled; untilRunning also
        // waits for the game to have started.
        const bool ended = !home->isInvoking("HideTimeCountDownPanel");
        return ended && (!untilRunning || home->mIsGameStart) ? Countdown::Ended
                                                              : Countdown::Running;
    }
    return engine::Time::time() - startTime_ > kStartTapSeconds ? Countdown::Missed
                                                                : Countdown::Running;
}

void BotHands::press(engine::Vec2 at) {
    pointer_ = at;
    input().pointerDown(at, engine::Time::frameCount() + 1);
    fingerDown_ = true;
}

// A target less than one pixel from either side lifts the finger at its last position instead of
// moving it: with a width of 720, 0.5 and 719.5 lift, while 1 and 719 do not.
void BotHands::dragTo(engine::Vec2 to) {
    const float width = static_cast<float>(engine::Screen::width());
    if (to.x < 1.0f || to.x > width - 1.0f) {
        lift();
        return;
    }
    // pointer_ stays put here, so small steps add up: from 100, a drag to 100.3 sends nothing, but
    // the next to 100.6 is measured from 100 and moves.
    if (std::fabs(to.x - pointer_.x) < 0.5f) return;
    pointer_ = to;
    input().pointerMove(to, engine::Time::frameCount() + 1);
}

// Can be called every frame without a press first: the first call puts the finger down, later ones
// move it.
void BotHands::holdAt(engine::Vec2 to) {
    if (!fingerDown_) {
        input().pointerDown(to, engine::Time::frameCount() + 1);
        fingerDown_ = true;
    } else if (std::fabs(to.x - pointer_.x) >= 0.5f) {
        input().pointerMove(to, engine::Time::frameCount() + 1);
    }
    pointer_ = to;
}

// Does nothing with the finger already up, as after dragTo has lifted it at the screen's side.
void BotHands::lift() {
    if (!fingerDown_) return;
    input().pointerUp(pointer_, engine::Time::frameCount() + 1);
    fingerDown_ = false;
}

// When needed is false the result is true even without a car, so it does not prove that player was
// filled in.
bool BotHands::playerCar(RaceCar& player, bool needed, const std::string& missing) {
    const CurrentRace* current = CurrentRace::Get();
    if ((current && current->GetCar(0, player)) || !needed) return true;
    report(missing);
    return false;
}

void BotHands::report(const std::string& line) {
    if (!outcome_.empty()) outcome_ += "\n";
    outcome_ += line;
}

// The first failed append is reported once and ends recording, so later rows are dropped without
// another message.
void BotHands::record(const RaceReportRow& row) {
    if (recordPath_.empty() || recordFailed_) return;
    std::string error;
    if (RaceReport::Append(recordPath_, row, &error)) return;
    recordFailed_ = true;
    report("autoplay: the race report stops here: " + error);
}

// The row is recorded with the current money even when saving failed; only the result and the
// reported line tell of the failure. Without a store, the money is 0 and the result false.
bool BotHands::reportPaid(const std::string& before, const std::string& after, RaceReportRow row) {
    const DataManager* store = DataManager::mInstance;
    const std::string saveError = store ? store->LastSaveError() : "there is no account store";
    const int money = AccountInt("Account.Money");
    report(before + engine::formatN0(money) + after +
           (saveError.empty() ? "" : ", not saved: " + saveError));
    row.money = money;
    record(row);
    return saveError.empty();
}
