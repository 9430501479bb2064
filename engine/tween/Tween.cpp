// Tween playback: delay, loops and the values it sets.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Moves a value from its start to its end as time passes. advance adds up time, takes off the
// delay and hands the play time to show, which a sequence calls directly for the tweens it holds.
// show reads the start value on its first run, turns the time into progress within a loop, eases
// that and writes the result. complete goes straight to the final value. coordinate returns a
// reference, so it serves for reading and for writing an axis.
float& coordinate(Vec3& v, Axis axis) {
    switch (axis) {
        case Axis::X:
            return v.x;
        case Axis::Y:
            return v.y;
        case Axis::Z:
            break;
    }
    return v.z;
}

}  // namespace

Tween::Tween(TweenSlotKey, Object& owner, TweenTarget target, float seconds)
    : TweenSettings(owner),
      target_(std::move(target)),
      duration_(checkedSeconds(seconds, "duration")) {}

double Tween::playSpan() const {
    // Tested before the loops, so a tween without length has span 0 even when its loops are
    // endless, and ends on its first show.
    if (duration_ <= 0.0) return 0.0;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

void Tween::advance(double dt) {
    advanced_ = true;
    elapsed_ += dt;
    double t = elapsed_ - delay_;
    if (t < -kTimeTolerance) return;
    double span = playSpan();
    // Never true for an infinite span. The tolerance keeps rounding in the summed time from
    // costing an extra frame.
    bool done = t + kTimeTolerance >= span;
    show(done ? span : std::max(t, 0.0));
    // show runs onUpdate_, which may already have ended the tween.
    if (done && !ended_) end(true);
}

void Tween::complete() {
    if (ended_) return;
    ended_ = true;  // an onUpdate that completes it again finds it ended
    // Endless loops complete at the end of a forward loop.
    show(loops_ < 0 ? duration_ : playSpan());
    end(true);
}

void Tween::show(double t) {
    // Waiting for the first show, not the construction, lets the tween start from where the value
    // stands after the delay.
    if (!started_) captureStart();
    apply(evaluateEase(ease_, progressAt(t)));
    if (onUpdate_) onUpdate_();
}

float Tween::progressAt(double t) const {
    if (duration_ <= 0.0) return 1.0f;
    // At an exact loop boundary this shows the end of the loop that finished, not the start of
    // the next one.
    double loop = std::max(0.0, std::ceil((t - kTimeTolerance) / duration_) - 1.0);
    // With duration_ 2, t = 3 gives loop 1 and within 1, so progress 0.5; t = 2 gives loop 0 and
    // within 2, so progress 1.
    double within = t - loop * duration_;
    // Loops count from 0, so time past the last one is held at that loop's end.
    if (loops_ >= 0 && loop >= loops_) {
        loop = loops_ - 1;
        within = duration_;
    }
    double progress = std::clamp(within / duration_, 0.0, 1.0);
    // Odd loops run backwards, so a yoyo of two loops ends at its start value.
    bool backwards = loopType_ == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    return static_cast<float>(backwards ? 1.0 - progress : progress);
}

void Tween::captureStart() {
    started_ = true;
    if (target_.hasFrom) return;
    TweenTarget& g = target_;
    switch (g.kind) {
        case TweenTarget::Kind::Float:
            // Without a getter the start equals the end, and the value holds at toValue
            // throughout.
            g.fromValue = g.getter ? g.getter() : g.toValue;
            break;
        case TweenTarget::Kind::LocalPosition:
            g.fromVector = g.transform->localPosition();
            break;
        case TweenTarget::Kind::LocalPositionAxis: {
            Vec3 p = g.transform->localPosition();
            g.fromValue = coordinate(p, g.axis);
            break;
        }
        case TweenTarget::Kind::Position:
            g.fromVector = g.transform->position();
            break;
        case TweenTarget::Kind::LocalScale:
            g.fromVector = g.transform->localScale();
            break;
        case TweenTarget::Kind::LocalRotation:
            g.fromRotation = g.transform->localRotation();
            break;
        case TweenTarget::Kind::Rotation:
            g.fromRotation = g.transform->rotation();
            break;
    }
}

void Tween::apply(float eased) {
    TweenTarget& g = target_;
    switch (g.kind) {
        case TweenTarget::Kind::Float:
            // Unclamped, here and below, because Back and Elastic give shares below 0 or above 1
            // that must reach the value.
            g.setter(lerpUnclamped(g.fromValue, g.toValue, eased));
            break;
        case TweenTarget::Kind::LocalPosition:
            g.transform->setLocalPosition(Vec3::lerpUnclamped(g.fromVector, g.toVector, eased));
            break;
        case TweenTarget::Kind::LocalPositionAxis: {
            // Read afresh each time, so changes others make to the remaining two coordinates
            // survive; an X tween and a Y tween can run together.
            Vec3 p = g.transform->localPosition();
            coordinate(p, g.axis) = lerpUnclamped(g.fromValue, g.toValue, eased);
            g.transform->setLocalPosition(p);
            break;
        }
        case TweenTarget::Kind::Position:
            g.transform->setPosition(Vec3::lerpUnclamped(g.fromVector, g.toVector, eased));
            break;
        case TweenTarget::Kind::LocalScale:
            g.transform->setLocalScale(Vec3::lerpUnclamped(g.fromVector, g.toVector, eased));
            break;
        case TweenTarget::Kind::LocalRotation:
            g.transform->setLocalRotation(
                Quat::slerpUnclamped(g.fromRotation, g.toRotation, eased));
            break;
        case TweenTarget::Kind::Rotation:
            g.transform->setRotation(Quat::slerpUnclamped(g.fromRotation, g.toRotation, eased));
            break;
    }
}

}  // namespace engine
