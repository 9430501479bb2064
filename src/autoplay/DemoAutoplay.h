// DemoAutoplay: a bot that free-drives the vehicle arena the way a person does: on the home screen
// it picks the free drive and presses start (in the arena's own scene it drives at once); then it
// keeps a finger on the screen and slides it toward the nearest police car or big thing ahead to
// ram it, back to the middle of the street when there is none, and presses reset when the car is
// wrecked, stuck or at the far wall. It reads the arena as a player reads the screen, acts only
// through pointer events, and after its seconds of driving reports what happened.
#pragma once

#include <string>
#include <vector>

#include "autoplay/BotHands.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class FreeDriveHud;

class DemoAutoplay : public engine::Component {
  public:
    enum class Phase { WaitHome, Countdown, Driving, Done };

    // Drives this many seconds of game time from the start of the drive.
    explicit DemoAutoplay(float seconds = 60.0f);

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    // One line for each loss of control and each reset, as they happen, and the counts at the end.
    const std::string& outcome() const { return hands_.outcome(); }

  protected:
    void update() override;

  private:
    void waitForHome();
    void countdown();
    void drive();
    void startDriving();
    // Where the finger goes: the screen x of the nearest police car or big thing ahead, else the
    // street's middle.
    float chooseTarget(engine::Vec3 car) const;
    // Whether the car needs the reset button: wrecked, stuck or at the far end.
    bool needsReset(engine::Vec3 car, bool outOfControl);
    void steerTo(float x);
    std::string at() const;  // "12.3 s" into the drive

    BotHands hands_;
    float seconds_ = 60.0f;
    Phase phase_ = Phase::WaitHome;
    engine::Ref<FreeDriveHud> hud_;
    engine::Ref<engine::GameObject> car_;
    std::vector<engine::Ref<engine::GameObject>> targets_;
    double driveStart_ = 0.0;
    engine::Vec3 lastCar_;
    double still_ = 0.0;    // seconds the car has barely moved
    double wrecked_ = 0.0;  // seconds out of control
    int lostSeen_ = 0;
};
