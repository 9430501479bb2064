// AnimatorController: the states of an animator (one clip each), the default state and the
// transitions between them, written with a small builder:
//   AnimatorController c;
//   c.state("Hidden").clip(AnimationClip().scale("Body", {{0, Vec3::one()}, {0.25f, {}}}));
//   c.state("Shown").clip(...);
//   c.transition(AnimatorController::kAnyState, "Shown", "ShowPanel");
//   c.transition("Shown", "Hidden", "HidePanel").exitTime(1.0f);
// Transitions switch at once (no cross-fade).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Above, Below };
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0;
};

class AnimatorTransition {
  public:
    AnimatorTransition(std::string from, std::string to, std::string trigger)
        : from_(std::move(from)), to_(std::move(to)), trigger_(std::move(trigger)) {}

    // Waits until the source state's clip has played this fraction of its length (1 = to the
    // end, 2 = twice through a looping clip).
    AnimatorTransition& exitTime(float normalized);
    // Bool and float parameters of the animator that must also hold.
    AnimatorTransition& whenBool(std::string parameter, bool value);
    AnimatorTransition& whenAbove(std::string parameter, float threshold);
    AnimatorTransition& whenBelow(std::string parameter, float threshold);

    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }
    const std::string& trigger() const { return trigger_; }  // "" fires without one
    bool hasExitTime() const { return exitTime_ >= 0.0f; }
    float exitTimeValue() const { return exitTime_; }
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

  private:
    std::string from_, to_, trigger_;
    float exitTime_ = -1.0f;
    std::vector<AnimatorCondition> conditions_;
};

class AnimatorState {
  public:
    explicit AnimatorState(std::string name) : name_(std::move(name)) {}

    AnimatorState& clip(AnimationClip clip);
    AnimatorState& speed(float multiplier);

    const std::string& name() const { return name_; }
    const AnimationClip& animation() const { return clip_; }
    float playbackSpeed() const { return speed_; }

  private:
    std::string name_;
    AnimationClip clip_;
    float speed_ = 1.0f;
};

class AnimatorController {
  public:
    // The source of a transition that may fire from whichever state is playing (except into
    // the state already playing).
    static constexpr std::string_view kAnyState = "Any State";

    // The state of that name, added if new. The first state added is the default.
    AnimatorState& state(std::string name);
    AnimatorController& defaultState(std::string name);
    AnimatorTransition& transition(std::string_view from, std::string to, std::string trigger);

    const AnimatorState* findState(std::string_view name) const;
    const std::string& defaultStateName() const { return default_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    // Drops transitions naming unknown states; returns one message per dropped transition.
    std::vector<std::string> validate();

  private:
    // Deques keep the references the builder hands out valid as more are added.
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::string default_;
};

}  // namespace engine
