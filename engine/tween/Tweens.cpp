// The tween functions game code calls: each builds the target record and hands it to the
// current world's tween system.
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Describes each tween in a TweenTarget, which says what to change and where it should end, and
// passes it through start to the current world's TweenSystem, which owns the result. The transform
// functions name the transform's game object as owner, so the tween's life is tied to that object.
// Overloads taking Euler angles convert them and go on to the quaternion form. Kills and queries
// go to the same system.
Tween& start(Object& owner, TweenTarget target, float seconds) {
    return TweenSystem::current().tween(owner, std::move(target), seconds);
}

// Shared by the tweens that move a whole vector. Only the end value is recorded here; the start is
// left to be captured when the tween starts.
Tween& vectorTween(Transform& transform, TweenTarget::Kind kind, Vec3 to, float seconds) {
    TweenTarget target;
    target.kind = kind;
    target.transform = &transform;
    target.toVector = to;
    return start(transform.gameObject(), std::move(target), seconds);
}

Tween& rotationTween(Transform& transform, TweenTarget::Kind kind, Quat to, float seconds) {
    TweenTarget target;
    target.kind = kind;
    target.transform = &transform;
    target.toRotation = to;
    return start(transform.gameObject(), std::move(target), seconds);
}

}  // namespace

// The caller supplies the start value, so hasFrom is set and no getter is given; tweenValue does
// the reverse.
Tween& tweenFloat(Object& owner, float from, float to, float seconds,
                  std::function<void(float)> setter) {
    TweenTarget target;
    target.hasFrom = true;
    target.setter = std::move(setter);
    target.fromValue = from;
    target.toValue = to;
    return start(owner, std::move(target), seconds);
}

// The getter is stored, not called, so a value that changes between this call and the tween's
// start, for example during a delay, is still picked up.
Tween& tweenValue(Object& owner, std::function<float()> getter, std::function<void(float)> setter,
                  float to, float seconds) {
    TweenTarget target;
    target.getter = std::move(getter);
    target.setter = std::move(setter);
    target.toValue = to;
    return start(owner, std::move(target), seconds);
}

Tween& tweenLocalPosition(Transform& transform, Vec3 to, float seconds) {
    return vectorTween(transform, TweenTarget::Kind::LocalPosition, to, seconds);
}

// The end goes into toValue instead of toVector because one coordinate moves, and axis says which.
// Tweens on different axes of one transform can therefore run side by side.
Tween& tweenLocalPosition(Transform& transform, Axis axis, float to, float seconds) {
    TweenTarget target;
    target.kind = TweenTarget::Kind::LocalPositionAxis;
    target.axis = axis;
    target.transform = &transform;
    target.toValue = to;
    return start(transform.gameObject(), std::move(target), seconds);
}

Tween& tweenPosition(Transform& transform, Vec3 to, float seconds) {
    return vectorTween(transform, TweenTarget::Kind::Position, to, seconds);
}

Tween& tweenLocalScale(Transform& transform, Vec3 to, float seconds) {
    return vectorTween(transform, TweenTarget::Kind::LocalScale, to, seconds);
}

Tween& tweenLocalRotation(Transform& transform, Quat to, float seconds) {
    return rotationTween(transform, TweenTarget::Kind::LocalRotation, to, seconds);
}

// The angles become a single end orientation, so whole turns are lost: 370 degrees about one axis
// ends, and turns, as 10 degrees would.
Tween& tweenLocalRotation(Transform& transform, Vec3 toEulerDegrees, float seconds) {
    return tweenLocalRotation(transform, Quat::euler(toEulerDegrees), seconds);
}

Tween& tweenRotation(Transform& transform, Quat to, float seconds) {
    return rotationTween(transform, TweenTarget::Kind::Rotation, to, seconds);
}

Tween& tweenRotation(Transform& transform, Vec3 toEulerDegrees, float seconds) {
    return tweenRotation(transform, Quat::euler(toEulerDegrees), seconds);
}

Sequence& sequence(Object& owner) {
    return TweenSystem::current().sequence(owner);
}

// current() adds the system on first use, so a kill in a world without tweens creates it and
// returns 0.
int Tweens::kill(std::string_view id, bool complete) {
    return TweenSystem::current().kill(id, complete);
}

int Tweens::killAll(bool complete) {
    return TweenSystem::current().killAll(complete);
}

bool Tweens::isTweening(std::string_view id) {
    return TweenSystem::current().isTweening(id);
}

}  // namespace engine
