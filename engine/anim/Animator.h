// Animator: plays an AnimatorController on its object. Named triggers (and bool/float
// parameters) fire transitions; the playing state's clip poses the object and its children and
// raises animation events on every component of the object. Animators advance in
// AnimatorSystem::animate (the frame's tweens-and-animation step) on scaled time; a disabled
// animator or one on an inactive object does nothing and ignores triggers.
//
// Triggers: a trigger is consumed by the transition it fires. One that no transition of the
// playing state (or from any state) listens for is dropped at the next step, so it cannot fire
// a surprise transition later; one that a transition listens for stays set until it fires
// (for instance while that transition waits for its exit time). Setting a trigger twice before
// a step is the same as setting it once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  public:
    // Starts the controller's default state from its beginning.
    void setController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    // Setters that clips' value and colour tracks reach by name, e.g. an image's alpha.
    void bindFloat(std::string name, std::function<void(float)> setter);
    void bindColor(std::string name, std::function<void(Color)> setter);

    // Jumps to a state now, from its beginning; false (and nothing changes) if unknown.
    bool play(std::string_view state);

    const std::string& currentState() const;  // "" without a controller
    bool isInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return elapsed_; }  // seconds since the state was entered
    float normalizedTime() const;                 // stateTime over the clip's length

    // One step of dt seconds of game time; called by AnimatorSystem.
    void advance(float dt);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void enter(const AnimatorState* state);
    const AnimatorTransition* pickTransition() const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool listens(std::string_view trigger) const;
    void pose(const AnimationClip& clip, float clipTime);
    // The transform the clip's track poses (null for a float or colour track, or a missing child).
    Transform* trackTarget(const AnimationClip& clip, std::size_t track);
    void raiseEvents(const AnimationClip& clip, float length, float from, float to, bool fromStart);
    void reportMissing(const std::string& what);

    AnimatorController controller_;
    const AnimatorState* state_ = nullptr;
    float elapsed_ = 0.0f;
    bool freshState_ = true;  // events at time 0 still to fire
    unsigned entries_ = 0;    // counts state entries, so event delivery notices a switch
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::function<void(float)>, std::less<>> floatSetters_;
    std::map<std::string, std::function<void(Color)>, std::less<>> colorSetters_;
    std::set<std::string, std::less<>> reported_;
    // The targets of targetsClip_'s tracks, found by name while no hierarchy changed since
    // targetsStamp_: the same children are posed every frame.
    const AnimationClip* targetsClip_ = nullptr;
    std::uint64_t targetsStamp_ = 0;
    std::vector<Transform*> targets_;
};

}  // namespace engine
