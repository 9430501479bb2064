// The path race bot: start button, drag steering, launches, and the report at the end.
#include "autoplay/PathAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathTriggerFinish.h"
#include "ui/HomePanel.h"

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

float BodyOffset(const PathPlayer& car) {
    return car.mCarTransform ? car.mCarTransform->transform().localPosition().y : 0.0f;
}

engine::GameObject* FindByName(engine::Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (engine::GameObject* found = FindByName(*t.child(i), name)) return found;
    }
    return nullptr;
}

// 1 for the leader, by the finish line's own ranking.
int RankOf(const PathPlayer& player) {
    PathCarManager* manager = PathCarManager::mInstance;
    PathTriggerFinish* finish = manager ? manager->mPathTriggerFinish.get() : nullptr;
    if (!finish) return 0;
    finish->GetCurrentCarRank();
    int rank = 0;
    for (std::size_t i = 0; i < finish->mLastCarRank.size() && rank == 0; ++i) {
        if (finish->mLastCarRank[i].mName == player.mCarName) rank = static_cast<int>(i) + 1;
    }
    finish->mLastCarRank.clear();
    return rank;
}

std::string Format(const char* pattern, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
}  // namespace

PathAutoplay::PathAutoplay() = default;
PathAutoplay::~PathAutoplay() = default;

void PathAutoplay::update() {
    if (!input_) input_ = std::make_unique<engine::ScriptedInput>();
    PathCarManager* manager = PathCarManager::mInstance;
    PathPlayer* player = manager ? manager->PlayerCar() : nullptr;
    switch (phase_) {
        case Phase::WaitHome:
            waitForHome();
            break;
        case Phase::Countdown:
            if (PathRace::IsGameStart()) {
                phase_ = Phase::Racing;
                nextLaunchTime_ = engine::Time::time() + kFirstLaunchDelay;
            }
            break;
        case Phase::Racing:
            if (player) {
                race(*player);
            } else {
                outcome_ = "autoplay: the race has no player's car";
                phase_ = Phase::Done;
            }
            break;
        case Phase::Done:
            break;
    }
}

// The start button, once the level stands ready and the home screen is up.
void PathAutoplay::waitForHome() {
    HomePanel* home = PathRace::Home();
    PathCarManager* manager = PathCarManager::mInstance;
    if (!home || !manager || !manager->mIsInitComplete || home->mIsClick) return;
    if (home->mLoadingPanel && home->mLoadingPanel->gameObject().activeInHierarchy()) return;
    engine::GameObject* start = FindByName(home->transform(), "Start");
    if (!start || !start->activeInHierarchy()) return;
    engine::UiSystem::current().layoutNow();
    const engine::Vec2 centre = engine::RectTransform::of(*start).screenRect().center();
    input_->tap(centre, engine::Time::frameCount() + 1);
    phase_ = Phase::Countdown;
}

void PathAutoplay::race(PathPlayer& player) {
    const float length = player.mRacePath ? player.mRacePath->length() : 0.0f;
    if (player.mIsDeath) return finish(player, "crashed");
    if (player.mDistanceTravelled >= length - 1.2f * static_cast<float>(player.mLastRank) - 0.5f)
        return finish(player, "reached the end");
    if (!PathRace::IsGameStart()) return finish(player, "stopped");
    if (player.mIsFlying || player.mIsJumping) {
        if (fingerDown_ && launchFrames_ == 0) lift();
        return;
    }
    if (launchFrames_ == 0 && wantsLaunch(player)) launchFrames_ = 1;
    if (launchFrames_ > 0) {
        if (!fingerDown_) return press(player);
        if (launchFrames_ <= kWindUpFrames) {
            steerTo(kLaunchWindUp);
        } else if (launchFrames_ == kWindUpFrames + 1) {
            steerTo(kLaunchSwipe);
        } else {
            lift();  // a lifted finger leaves the heading alone in the air
            launchFrames_ = 0;
            nextLaunchTime_ =
                engine::Time::time() + engine::Random::range(kLaunchGapMin, kLaunchGapMax);
            return;
        }
        ++launchFrames_;
        return;
    }
    if (!fingerDown_) return press(player);
    steerTo(chooseTarget(player));
}

float PathAutoplay::chooseTarget(const PathPlayer& player) const {
    const PathCarManager* manager = PathCarManager::mInstance;
    const PathPlayer* prey = nullptr;
    float nearest = kPreyRange;
    for (const engine::Ref<PathPlayer>& car : manager->mPathPlayerList) {
        if (!car || car.get() == &player || car->mIsOutofControl) continue;
        const float gap = car->mDistanceTravelled - player.mDistanceTravelled;
        if (gap > kPreyMinGap && gap < nearest) {
            nearest = gap;
            prey = car.get();
        }
    }
    if (!prey) return 0.0f;
    return std::clamp(BodyOffset(*prey) / 1.5f, -kLaneTarget, kLaneTarget);
}

bool PathAutoplay::wantsLaunch(const PathPlayer& player) const {
    const float length = player.mRacePath ? player.mRacePath->length() : 0.0f;
    return engine::Time::time() >= nextLaunchTime_ && player.mDistanceTravelled > kLaunchAfter &&
           player.mDistanceTravelled < length - kLaunchBeforeEnd;
}

// Moves the finger to where the drag steering reads the target; a target off the screen's
// edge needs the finger lifted and put down again.
void PathAutoplay::steerTo(float target) {
    const engine::Vec2 to = pointerFor(target);
    const float width = static_cast<float>(engine::Screen::width());
    if (to.x < 1.0f || to.x > width - 1.0f) {
        lift();
        return;
    }
    if (std::fabs(to.x - pointer_.x) < 0.5f) return;
    pointer_ = to;
    input_->pointerMove(to, engine::Time::frameCount() + 1);
}

void PathAutoplay::press(const PathPlayer& player) {
    pressAt_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * kPressHeight};
    pointer_ = pressAt_;
    offsetAtPress_ = BodyOffset(player);
    input_->pointerDown(pressAt_, engine::Time::frameCount() + 1);
    fingerDown_ = true;
}

void PathAutoplay::lift() {
    if (!fingerDown_) return;
    input_->pointerUp(pointer_, engine::Time::frameCount() + 1);
    fingerDown_ = false;
}

engine::Vec2 PathAutoplay::pointerFor(float target) const {
    const PathCarManager* manager = PathCarManager::mInstance;
    const PathPlayer* player = manager ? manager->PlayerCar() : nullptr;
    const engine::Vec2 band = player ? player->mMoveLimitX : engine::Vec2{-1.6f, 1.6f};
    const float halfWidth = engine::Screen::width() * 0.5f;
    return {pressAt_.x + (target - offsetAtPress_) * halfWidth / (band.y - band.x), pressAt_.y};
}

void PathAutoplay::finish(PathPlayer& player, const std::string& how) {
    lift();
    const PathCarManager* manager = PathCarManager::mInstance;
    const float length = player.mRacePath ? player.mRacePath->length() : 0.0f;
    const std::string scene = manager ? manager->mCurrentScene : std::string();
    const int cars = manager ? static_cast<int>(manager->mPathPlayerList.size()) : 1;
    const int rank = RankOf(player);
    outcome_ = "autoplay: path race on " + scene + ": " + how + " at " +
               Format("%.1f of %.1f m", player.mDistanceTravelled, length) + ", rank " +
               std::to_string(rank) + " of " + std::to_string(cars) + ", kills " +
               std::to_string(player.mCarKillNumber) + ", score " +
               std::to_string(static_cast<int>(player.mCarGetScore));
    phase_ = Phase::Done;
}
