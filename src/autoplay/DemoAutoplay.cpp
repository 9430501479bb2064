// The free drive bot: the mode picker and start, the steering finger, the reset button and its
// report.
#include "autoplay/DemoAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "race/CurrentRace.h"
#include "ui/FreeDriveHud.h"
#include "ui/ModePicker.h"

namespace {
constexpr float kLookAhead = 80.0f;        // metres ahead the bot looks for something to ram
constexpr float kPassed = 2.0f;            // a target this little ahead is being rammed or passed
constexpr int kLookFrames = 15;            // how often the bot looks again
constexpr float kFingerHeight = 0.3f;      // of the screen, where the finger rests
constexpr double kWreckedSeconds = 3;      // out of control this long: reset
constexpr double kStillSeconds = 4;        // barely moving this long: reset
constexpr float kStillSpeed = 1.0f;        // metres per second
constexpr float kFarEnd = 235.0f;          // street z near the far wall
constexpr float kStreetHalfWidth = 24.0f;  // what stands further out is off the street
constexpr double kReadySeconds = 60;       // the arena stands within this, or the bot gives up

bool IsDemo(const CurrentRace& race) {
    return race.LevelName() == "VehicleDemo";
}
}  // namespace

DemoAutoplay::DemoAutoplay(float seconds) : seconds_(std::max(1.0f, seconds)) {}

void DemoAutoplay::update() {
    if (hands_.adInTheWay(world())) return;
    switch (phase_) {
        case Phase::WaitHome:
            waitForHome();
            break;
        case Phase::Countdown:
            countdown();
            break;
        case Phase::Driving:
            drive();
            break;
        case Phase::Done:
            break;
    }
}

// The free drive on the picker, the arena standing, then start; the arena's own scene has no
// home screen and drives at once.
void DemoAutoplay::waitForHome() {
    if (engine::Time::time() > kReadySeconds) {
        hands_.report("autoplay: the arena did not stand, stopping");
        phase_ = Phase::Done;
        return;
    }
    if (!BotHands::Home()) {
        const CurrentRace* race = CurrentRace::Get();
        if (race && IsDemo(*race)) startDriving();
        return;
    }
    if (hands_.startFromHome(RaceMode::Demo, IsDemo)) phase_ = Phase::Countdown;
}

void DemoAutoplay::countdown() {
    switch (hands_.watchCountdown()) {
        case BotHands::Countdown::Running:
            break;
        case BotHands::Countdown::Ended:
            startDriving();
            break;
        case BotHands::Countdown::Missed:
            phase_ = Phase::WaitHome;
            break;
    }
}

void DemoAutoplay::startDriving() {
    hud_ = world().findObjectOfType<FreeDriveHud>();
    car_ = hud_ ? hud_->mCar : engine::Ref<engine::GameObject>();
    if (!hud_ || !car_) {
        hands_.report("autoplay: the arena has no car or no display");
        phase_ = Phase::Done;
        return;
    }
    driveStart_ = engine::Time::time();
    lastCar_ = car_->transform().position();
    phase_ = Phase::Driving;
}

void DemoAutoplay::drive() {
    FreeDriveHud* hud = hud_.get();
    if (!hud || !car_) {
        hands_.report("autoplay: the arena went away");
        phase_ = Phase::Done;
        return;
    }
    if (engine::Time::time() - driveStart_ >= seconds_) {
        hands_.lift();
        char line[200];
        std::snprintf(line, sizeof line,
                      "autoplay: free drive %.0f s: hits %d (police %d, big things %d), shield "
                      "flashes %d, lost control %d, resets %d",
                      seconds_, hud->mPoliceHits + hud->mBigThingHits, hud->mPoliceHits,
                      hud->mBigThingHits, hud->mShieldFlashes, hud->mLostControl, hud->mResets);
        hands_.report(line);
        phase_ = Phase::Done;
        return;
    }
    while (lostSeen_ < hud->mLostControl) {
        ++lostSeen_;
        hands_.report("autoplay: " + at() + ": lost control");
    }
    if (hands_.input().pending()) return;  // a tap still lifting: the finger waits for it
    const engine::Vec3 car = car_->transform().position();
    const CurrentRace* race = CurrentRace::Get();
    RaceCar state;
    const bool outOfControl = race && race->GetCar(0, state) && state.mIsOutofControl;
    if (needsReset(car, outOfControl)) {
        // The steering finger comes off the screen to press the button.
        if (hands_.fingerDown()) {
            hands_.lift();
            return;
        }
        if (hands_.tapButton(hud->transform(), "Reset")) {
            hands_.report("autoplay: " + at() + ": reset");
            still_ = wrecked_ = 0.0;
        }
        return;
    }
    if (engine::Time::frameCount() % kLookFrames == 0) {
        targets_.clear();
        for (const char* tag : {"Police", "BigThing"}) {
            for (engine::GameObject* object : world().findObjectsWithTag(tag))
                targets_.emplace_back(object);
        }
    }
    steerTo(chooseTarget(car));
}

bool DemoAutoplay::needsReset(engine::Vec3 car, bool outOfControl) {
    const float dt = engine::Time::deltaTime();
    const float moved = (car - lastCar_).length();
    lastCar_ = car;
    still_ = moved < kStillSpeed * dt ? still_ + dt : 0.0;
    wrecked_ = outOfControl ? wrecked_ + dt : 0.0;
    return wrecked_ > kWreckedSeconds || still_ > kStillSeconds || car.z > kFarEnd;
}

float DemoAutoplay::chooseTarget(engine::Vec3 car) const {
    engine::Vec3 aim{0, car.y, car.z + 20.0f};
    float nearest = kLookAhead;
    for (const engine::Ref<engine::GameObject>& target : targets_) {
        if (!target || !target->activeInHierarchy()) continue;
        const engine::Vec3 p = target->transform().position();
        const float ahead = p.z - car.z;
        // Within the street, in front rather than off to a side, and on the ground.
        if (ahead <= kPassed || ahead >= nearest || std::fabs(p.x) > kStreetHalfWidth ||
            std::fabs(p.x - car.x) > ahead || std::fabs(p.y - car.y) > 3.0f)
            continue;
        nearest = ahead;
        aim = p;
    }
    const engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width());
    return camera ? camera->worldToScreenPoint(aim).x : width * 0.5f;
}

void DemoAutoplay::steerTo(float x) {
    const float width = static_cast<float>(engine::Screen::width());
    hands_.holdAt({std::clamp(x, 1.0f, width - 1.0f), engine::Screen::height() * kFingerHeight});
}

std::string DemoAutoplay::at() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", engine::Time::time() - driveStart_);
    return text;
}
