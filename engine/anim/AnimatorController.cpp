// The animator's states and transitions.
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorTransition& AnimatorTransition::exitTime(float normalized) {
    // Clamping at 0 keeps a caller's value apart from the -1 that means "no exit time":
    // exitTime(-0.5f) gives an exit time of 0, and hasExitTime() is then true.
    exitTime_ = std::max(normalized, 0.0f);
    return *this;
}

// Conditions add up: each call appends one, so repeated calls on the same parameter are all kept.
AnimatorTransition& AnimatorTransition::whenBool(std::string parameter, bool value) {
    conditions_.push_back(
        {std::move(parameter),
         value ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenAbove(std::string parameter, float threshold) {
    conditions_.push_back({std::move(parameter), AnimatorCondition::Test::Above, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::whenBelow(std::string parameter, float threshold) {
    conditions_.push_back({std::move(parameter), AnimatorCondition::Test::Below, threshold});
    return *this;
}

AnimatorState& AnimatorState::clip(AnimationClip clip) {
    clip_ = std::move(clip);
    return *this;
}

AnimatorState& AnimatorState::speed(float multiplier) {
    // A negative multiplier becomes 0, so a state can be held still but not played backwards.
    speed_ = std::max(multiplier, 0.0f);
    return *this;
}

AnimatorState& AnimatorController::state(std::string name) {
    for (AnimatorState& s : states_) {
        if (s.name() == name) return s;
    }
    // Copied before the name is moved into the new state below. This replaces a name given to
    // defaultState() earlier, so call that after the first state().
    if (states_.empty()) default_ = name;
    return states_.emplace_back(std::move(name));
}

AnimatorController& AnimatorController::defaultState(std::string name) {
    // The name is not checked here, so it may belong to a state added later; validate() settles
    // it.
    default_ = std::move(name);
    return *this;
}

AnimatorTransition& AnimatorController::transition(std::string_view from, std::string to,
                                                   std::string trigger) {
    return transitions_.emplace_back(std::string(from), std::move(to), std::move(trigger));
}

const AnimatorState* AnimatorController::findState(std::string_view name) const {
    for (const AnimatorState& s : states_) {
        if (s.name() == name) return &s;
    }
    return nullptr;
}

std::vector<std::string> AnimatorController::validate() {
    std::vector<std::string> problems;
    if (!states_.empty() && !findState(default_)) {
        problems.push_back("default state \"" + default_ + "\" is unknown, using \"" +
                           states_.front().name() + "\"");
        default_ = states_.front().name();
    }
    // kAnyState is accepted as a source without being a state, but as a target it must match a
    // real one. With no states at all, every transition is dropped and the default name is left
    // alone. The message is built inside the predicate, while the transition still exists.
    std::erase_if(transitions_, [&](const AnimatorTransition& t) {
        const bool fromKnown = t.from() == kAnyState || findState(t.from());
        const bool toKnown = findState(t.to()) != nullptr;
        if (fromKnown && toKnown) return false;
        problems.push_back("transition \"" + t.from() + "\" -> \"" + t.to() + "\" on \"" +
                           t.trigger() + "\" names an unknown state; dropped");
        return true;
    });
    return problems;
}

}  // namespace engine
