// Animator: transitions, clip sampling and animation events.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

// Runs a state machine over clips: each advance() takes at most one transition, drops triggers
// nobody waits for, moves the state's time on, poses the targets and then delivers the events
// passed. Setters, play() and setController() only change what the next advance() works with; they
// pose nothing themselves. state_ points into controller_, so replacing the controller must be
// followed by entering one of its states. enter() is the single place a state changes, and its
// entries_ count lets event delivery notice a switch made by a handler.
void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    // Problems are logged but do not stop the controller from being used.
    for (const std::string& problem : controller_.validate())
        Log::error("Animator on \"" + name() + "\": " + problem);
    // Lets a missing child or binding be reported afresh for the new controller. Bool and float
    // parameters are kept.
    reported_.clear();
    triggers_.clear();
    // The target cache compares clip addresses, and a new clip may sit where an old one was.
    targetsClip_ = nullptr;
    // Without a default state this sets state_ to null, and advance() then does nothing.
    enter(controller_.findState(controller_.defaultStateName()));
}

void Animator::setTrigger(std::string_view name) {
    // Not isActiveAndEnabled: a scene builder may set one before the created moments ran.
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    triggers_.emplace(name);
}

void Animator::resetTrigger(std::string_view name) {
    // Lookup by string_view works through std::less<>, so no std::string is built.
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::setBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    // A parameter never set reads as false, and a float as 0, so conditions may name one before
    // the game sets it.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::bindFloat(std::string name, std::function<void(float)> setter) {
    // pose() looks setters up at each step, so one bound late takes effect at the next step.
    floatSetters_.insert_or_assign(std::move(name), std::move(setter));
}

void Animator::bindColor(std::string name, std::function<void(Color)> setter) {
    colorSetters_.insert_or_assign(std::move(name), std::move(setter));
}

bool Animator::play(std::string_view state) {
    const AnimatorState* s = controller_.findState(state);
    if (!s) {
        Log::error("Animator on \"" + name() + "\": no state \"" + std::string(state) + "\"");
        return false;
    }
    // Also restarts the state if it is already playing. Pending triggers stay for the next
    // advance() to judge.
    enter(s);
    return true;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name() : none;
}

float Animator::normalizedTime() const {
    if (!state_) return 0.0f;
    const float length = state_->animation().length();
    // Not wrapped for loops: 5 s into a 2 s clip gives 2.5. A clip without length counts as
    // finished, which avoids a division by zero and lets exit times up to 1 pass at once.
    return length > 0.0f ? elapsed_ / length : 1.0f;
}

void Animator::onEnable() {
    AnimatorSystem::current().add(*this);
}

void Animator::onDisable() {
    if (auto* system = world().service<AnimatorSystem>()) system->remove(*this);
}

void Animator::enter(const AnimatorState* state) {
    state_ = state;
    ++entries_;
    elapsed_ = 0.0f;
    freshState_ = true;
}

void Animator::advance(float dt) {
    if (!state_) return;
    if (const AnimatorTransition* t = pickTransition()) {
        // Consumed before the switch, so the same trigger cannot fire a second transition from the
        // new state.
        resetTrigger(t->trigger());
        enter(controller_.findState(t->to()));
    }
    // Runs after the switch, so triggers are judged against the new state: with A to B just taken,
    // one that only B listens for survives, and one that only A listened for goes.
    std::erase_if(triggers_, [this](const std::string& trigger) { return !listens(trigger); });

    const AnimatorState* playing = state_;
    const AnimationClip& clip = playing->animation();
    const float from = elapsed_;
    // Read and cleared together: only a state's first step includes events at its exact start.
    const bool fromStart = std::exchange(freshState_, false);
    elapsed_ += dt * playing->playbackSpeed();
    const float length = clip.length();
    // Loops wrap, so 5 s into a 2 s clip samples at 1 s; other clips hold their end. elapsed_
    // itself stays unwrapped for exit times and events.
    const float clipTime =
        clip.looping() && length > 0.0f ? std::fmod(elapsed_, length) : std::min(elapsed_, length);
    pose(clip, clipTime);
    raiseEvents(clip, length, from, elapsed_, fromStart);
}

const AnimatorTransition* Animator::pickTransition() const {
    // The first transition that passes wins, so the controller's order is the priority.
    for (const AnimatorTransition& t : controller_.transitions()) {
        const bool fromAny = t.from() == AnimatorController::kAnyState;
        // A transition from any state is skipped when its target is already playing; otherwise it
        // could restart that state at every step.
        if (fromAny ? t.to() == state_->name() : t.from() != state_->name()) continue;
        if (!t.trigger().empty() && !triggers_.contains(t.trigger())) continue;
        // Uses the time reached by earlier steps, since this step's dt is not yet added.
        if (t.hasExitTime() && normalizedTime() < t.exitTimeValue()) continue;
        if (conditionsHold(t)) return &t;
    }
    return nullptr;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    // No conditions counts as true. Above and Below are strict, so a value equal to the threshold
    // meets neither.
    return std::all_of(t.conditions().begin(), t.conditions().end(),
                       [this](const AnimatorCondition& c) {
                           switch (c.test) {
                               case AnimatorCondition::Test::IsTrue:
                                   return getBool(c.parameter);
                               case AnimatorCondition::Test::IsFalse:
                                   return !getBool(c.parameter);
                               case AnimatorCondition::Test::Above:
                                   return getFloat(c.parameter) > c.threshold;
                               case AnimatorCondition::Test::Below:
                                   return getFloat(c.parameter) < c.threshold;
                           }
                           return false;
                       });
}

bool Animator::listens(std::string_view trigger) const {
    return std::any_of(controller_.transitions().begin(), controller_.transitions().end(),
                       [&](const AnimatorTransition& t) {
                           if (t.trigger() != trigger) return false;
                           // Must match the state test in pickTransition(), or a trigger could be
                           // dropped while a transition still waits for it.
                           return t.from() == AnimatorController::kAnyState
                                      ? t.to() != state_->name()
                                      : t.from() == state_->name();
                       });
}

Transform* Animator::trackTarget(const AnimationClip& clip, std::size_t track) {
    // Resolves the whole clip at once. Missing children are cached as null too, until the
    // hierarchy changes.
    if (targetsClip_ != &clip || targetsStamp_ != GameObject::hierarchyChanges()) {
        targetsClip_ = &clip;
        targetsStamp_ = GameObject::hierarchyChanges();
        targets_.clear();
        for (const AnimationTrack& t : clip.tracks()) {
            // The null keeps targets_ in step with the clip's track numbers.
            if (t.property == AnimatedProperty::Float || t.property == AnimatedProperty::Color)
                targets_.push_back(nullptr);
            else
                targets_.push_back(t.target.empty() ? &transform() : transform().find(t.target));
        }
    }
    return targets_[track];
}

void Animator::pose(const AnimationClip& clip, float clipTime) {
    const std::vector<AnimationTrack>& tracks = clip.tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        const std::array<float, 4> v = track.sample(clipTime);
        if (track.property == AnimatedProperty::Float) {
            auto it = floatSetters_.find(track.target);
            if (it == floatSetters_.end())
                reportMissing("no float binding \"" + track.target + "\"");
            else
                it->second(v[0]);
            continue;
        }
        if (track.property == AnimatedProperty::Color) {
            auto it = colorSetters_.find(track.target);
            if (it == colorSetters_.end())
                reportMissing("no colour binding \"" + track.target + "\"");
            else
                it->second(Color(v[0], v[1], v[2], v[3]));
            continue;
        }
        // Asked for per track, so a hierarchy change made by a setter during this loop is noticed
        // before the next transform is used.
        Transform* target = trackTarget(clip, i);
        if (!target) {
            reportMissing("no child \"" + track.target + "\"");
            continue;
        }
        // A state that holds its pose re-poses the same values every frame: writing only what
        // differs leaves the world poses below the target fresh.
        const Vec3 vec(v[0], v[1], v[2]);
        switch (track.property) {
            case AnimatedProperty::Active:
                target->gameObject().setActive(v[0] >= 0.5f);
                break;
            case AnimatedProperty::LocalPosition:
                if (!sameBits(target->localPosition(), vec)) target->setLocalPosition(vec);
                break;
            case AnimatedProperty::LocalRotation:
                // Angles are turned into a quaternion first, the form localRotation() is compared
                // in.
                if (!sameBits(target->localRotation(), Quat::euler(vec)))
                    target->setLocalEulerAngles(vec);
                break;
            case AnimatedProperty::LocalScale:
                if (!sameBits(target->localScale(), vec)) target->setLocalScale(vec);
                break;
            // Handled above; listed so the switch names every property.
            case AnimatedProperty::Float:
            case AnimatedProperty::Color:
                break;
        }
    }
}

void Animator::raiseEvents(const AnimationClip& clip, float length, float from, float to,
                           bool fromStart) {
    const bool loops = clip.looping() && length > 0.0f;
    const auto passes = [&](float at) {
        // The start is left out after the first step because the previous step already included
        // it, so an event on a step boundary fires once. Without looping, events beyond the clip's
        // length do not fire.
        return (fromStart ? at >= from : at > from) && at <= (loops ? to : std::min(to, length));
    };
    std::vector<std::pair<float, std::string>> due;
    const long firstPass = loops ? static_cast<long>(std::floor(from / length)) : 0;
    const long lastPass = loops ? static_cast<long>(std::floor(to / length)) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : clip.events()) {
            // Places the event on the unwrapped time line. With a 2 s loop, a step from 1.8 to 4.6
            // covers passes 0 to 2, so an event at 0.5 fires at 2.5 and 4.5.
            const float at = e.time + static_cast<float>(pass) * (loops ? length : 0.0f);
            if (passes(at)) due.emplace_back(at, e.name);
        }
    }
    if (due.empty()) return;
    // A handler may switch state, disable this animator or add components: work from copies
    // and stop once this pass no longer applies.
    const unsigned entry = entries_;
    std::vector<Component*> receivers;
    for (const auto& c : gameObject().components())
        receivers.push_back(c.get());
    for (const auto& [at, name] : due) {
        for (Component* c : receivers) {
            // Checked before each call, not each event: once a handler switches state, even to the
            // same one, the remaining receivers and events are skipped.
            if (entries_ != entry || !isActiveAndEnabled()) return;
            ComponentEvents::animationEvent(*c, name);
        }
    }
}

void Animator::reportMissing(const std::string& what) {
    // insert() succeeds only for a new text, so a fault met every frame is logged once.
    if (reported_.insert(what).second) Log::error("Animator on \"" + name() + "\": " + what);
}

}  // namespace engine
