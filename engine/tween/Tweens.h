// The tweens game code starts, and the kills by identifier. Each tween belongs to an owner (an
// object or a component): when the owner is destroyed its tweens end silently, with no callback.
// Transform tweens belong to the transform's object. All run on scaled game time; the easing is
// kDefaultEase unless set.
//
//   tweenFloat(*this, 0.0f, 1.0f, 0.5f, [this](float v) { mFill = v; }).setId("fill");
//   sequence(gameObject()).setId("intro").appendCallback(a).appendInterval(0.5f).appendCallback(b);
//
// A returned reference is good for chaining and for building a sequence in the statements that
// follow; after the next frame's tween step it may be gone. Keep the identifier instead.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

// Calls setter with each value from `from` to `to`.
Tween& tweenFloat(Object& owner, float from, float to, float seconds,
                  std::function<void(float)> setter);
// From the value getter reads when the tween starts (a fill, a field of view ...) to `to`.
Tween& tweenValue(Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float seconds);

Tween& tweenLocalPosition(Transform& transform, Vec3 to, float seconds);
// One coordinate of the local position; the other two keep whatever they are set to meanwhile.
Tween& tweenLocalPosition(Transform& transform, Axis axis, float to, float seconds);
Tween& tweenPosition(Transform& transform, Vec3 to, float seconds);
Tween& tweenLocalScale(Transform& transform, Vec3 to, float seconds);
// Rotations turn the shortest way; Euler angles are in degrees.
Tween& tweenLocalRotation(Transform& transform, Quat to, float seconds);
Tween& tweenLocalRotation(Transform& transform, Vec3 toEulerDegrees, float seconds);
Tween& tweenRotation(Transform& transform, Quat to, float seconds);
Tween& tweenRotation(Transform& transform, Vec3 toEulerDegrees, float seconds);

Sequence& sequence(Object& owner);

// Kills by identifier over the current world's tweens and sequences; see TweenSystem.
class Tweens {
  public:
    static int kill(std::string_view id, bool complete = false);
    static int killAll(bool complete = false);
    static bool isTweening(std::string_view id);
};

}  // namespace engine
