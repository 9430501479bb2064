// PathAutoplay: a bot that plays the path race the way a person does: it presses the home
// screen's start button, then keeps a finger on the in-race panel and drags it to steer —
// into the lane of the opponent ahead to ram it from behind, back to the middle otherwise — and
// now and then swipes hard to the side to launch. It reads the race as a player reads the
// screen, but acts only through pointer events. It stops when the player's car reaches the end
// of its path or crashes, and reports what happened.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class ScriptedInput;
}

class PathPlayer;

class PathAutoplay : public engine::Component {
  public:
    enum class Phase { WaitHome, Countdown, Racing, Done };

    PathAutoplay();
    ~PathAutoplay() override;

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    // One line about the race: the level, how it ended, distance, rank, kills and score.
    const std::string& outcome() const { return outcome_; }

  protected:
    void update() override;

  private:
    void waitForHome();
    void race(PathPlayer& player);
    void finish(PathPlayer& player, const std::string& how);
    // The lane target the bot wants now, in the steering's units (-1.6 .. 1.6).
    float chooseTarget(const PathPlayer& player) const;
    bool wantsLaunch(const PathPlayer& player) const;
    void steerTo(float target);
    void press(const PathPlayer& player);
    void lift();
    engine::Vec2 pointerFor(float target) const;

    std::unique_ptr<engine::ScriptedInput> input_;
    Phase phase_ = Phase::WaitHome;
    std::string outcome_;
    bool fingerDown_ = false;
    engine::Vec2 pressAt_;
    float offsetAtPress_ = 0.0f;  // the body's offset when the finger went down
    engine::Vec2 pointer_;
    int launchFrames_ = 0;         // > 0 while a swipe is under way
    double nextLaunchTime_ = 0.0;  // game time of the next launch the bot allows itself
};
