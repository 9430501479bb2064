// The world's clock and the Time shorthands that read it.
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

// Turns each frame's real time into scaled game time and cuts that into fixed physics steps.
// beginFrame comes first and feeds the accumulator; the world then calls takeFixedStep until it
// returns false, wrapping each granted step in beginFixedStep and endFixedStep. The Time functions
// forward to the current world's clock, so they throw when no world exists.
void FrameClock::beginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledSeconds = std::max(unscaledSeconds, 0.0f);
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    // The cap applies after scaling: a 1 s frame at scale 1 gives 0.3333 s of game time, while
    // unscaledDeltaTime_ stays 1.
    deltaTime_ = std::min(unscaledSeconds * timeScale_, kMaximumDeltaTime);
    time_ += deltaTime_;
    if (autoSimulation_) accumulator_ += deltaTime_;
}

// A hair of tolerance so that 0.02 accumulated from float frame times still counts as a step.
constexpr double kStepTolerance = 1e-7;

bool FrameClock::takeFixedStep() {
    if (!autoSimulation_ || accumulator_ + kStepTolerance < kFixedDeltaTime) return false;
    // From 0.05 in the accumulator, two steps are granted and about 0.01 carries over to the next
    // frame.
    accumulator_ = std::max(0.0, accumulator_ - static_cast<double>(kFixedDeltaTime));
    return true;
}

void FrameClock::setAutoSimulation(bool on) {
    if (on == autoSimulation_) return;
    // With time_ at 5.0 and 0.01 left over, the steps resume from 4.99.
    if (on)
        fixedTime_ = time_ - accumulator_;  // as if the steps had run all along
    else
        accumulator_ = std::fmod(accumulator_ + kStepTolerance, kFixedDeltaTime);
    autoSimulation_ = on;
}

void FrameClock::beginFixedStep() {
    inFixedStep_ = true;
    stepDeltaTime_ = kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
}

void FrameClock::beginManualStep(float seconds) {
    inFixedStep_ = true;
    manualStep_ = true;
    stepDeltaTime_ = seconds;
}

void FrameClock::endFixedStep() {
    inFixedStep_ = false;
    manualStep_ = false;
}

double Time::time() {
    return World::current().clock().time();
}
float Time::deltaTime() {
    return World::current().clock().deltaTime();
}
double Time::unscaledTime() {
    return World::current().clock().unscaledTime();
}
float Time::unscaledDeltaTime() {
    return World::current().clock().unscaledDeltaTime();
}
float Time::timeScale() {
    return World::current().clock().timeScale();
}
void Time::setTimeScale(float scale) {
    World::current().clock().setTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return World::current().clock().frameCount();
}

}  // namespace engine
