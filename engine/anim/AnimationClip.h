// AnimationClip: timed property tracks (active flag, local position, rotation, scale, and
// float or colour values reached through setters the animator binds by name) plus named
// events, built in code. Keyframes interpolate linearly or step; the active flag always steps.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

enum class Interpolation { Linear, Stepped };

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the start of the clip
    T value{};
};

enum class AnimatedProperty { Active, LocalPosition, LocalRotation, LocalScale, Float, Color };

// One property over time. Values are stored as four floats whatever the property (a flag is
// 0 or 1, a vector uses three, a float one, a colour four).
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    // A path of child names below the animator's object ("" is the object itself), or the
    // binding name for Float and Color.
    std::string target;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  // ascending
    std::vector<std::array<float, 4>> values;

    // Held at the first value before the first key and at the last one after the last key.
    std::array<float, 4> sample(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip {
  public:
    // Length in seconds; without one the clip ends at its last key or event.
    AnimationClip& length(float seconds);
    AnimationClip& loop(bool on = true);

    // Switching the animator's own object off stops the animator with it; aim at children.
    AnimationClip& active(std::string path, std::vector<Keyframe<bool>> keys);
    AnimationClip& position(std::string path, std::vector<Keyframe<Vec3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
    // Euler degrees, interpolated angle by angle (no shortest-path wrap: key 350 to 10 turns
    // back through 180; write 350 to 370 for the short way).
    AnimationClip& rotation(std::string path, std::vector<Keyframe<Vec3>> keys,
                            Interpolation interpolation = Interpolation::Linear);
    AnimationClip& scale(std::string path, std::vector<Keyframe<Vec3>> keys,
                         Interpolation interpolation = Interpolation::Linear);
    // Through the setter the animator binds under this name (Animator::bindFloat/bindColor).
    AnimationClip& value(std::string binding, std::vector<Keyframe<float>> keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& color(std::string binding, std::vector<Keyframe<Color>> keys,
                         Interpolation interpolation = Interpolation::Linear);
    AnimationClip& event(float time, std::string name);

    float length() const;
    bool looping() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // by time

  private:
    template <class T, class Pack>
    AnimationClip& addTrack(AnimatedProperty property, std::string target,
                            std::vector<Keyframe<T>> keys, Interpolation interpolation, Pack pack);

    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.0f;  // < 0: from the keys
    bool loop_ = false;
};

}  // namespace engine
