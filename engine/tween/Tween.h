// Tween: moves one value — a float through a setter, or a transform's position, rotation or
// scale — from its start value to its end value over a duration, eased. Made by the functions
// of Tweens.h; TweenTarget is the record that says what it moves.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

enum class Axis : std::uint8_t { X, Y, Z };

// What a tween moves, and between which values. Without a from value, the start value is read
// when the tween starts running (through the getter, or from the transform).
struct TweenTarget {
    enum class Kind : std::uint8_t {
        Float,  // setter, with getter or from value
        LocalPosition,
        LocalPositionAxis,  // one coordinate of the local position
        Position,
        LocalScale,
        LocalRotation,  // the shortest way
        Rotation,       // the shortest way
    };
    Kind kind = Kind::Float;
    Axis axis = Axis::X;
    bool hasFrom = false;
    Transform* transform = nullptr;
    std::function<void(float)> setter;
    std::function<float()> getter;
    float fromValue = 0.0f, toValue = 0.0f;  // Float, LocalPositionAxis
    Vec3 fromVector, toVector;               // LocalPosition, Position, LocalScale
    Quat fromRotation, toRotation;           // LocalRotation, Rotation
};

class Tween : public TweenSettings<Tween> {
  public:
    Tween(TweenSlotKey, Object& owner, TweenTarget target, float seconds);

    Tween& setEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // One loop, without the delay.
    float duration() const { return static_cast<float>(duration_); }

  private:
    friend class Sequence;

    void advance(double dt) override;
    void complete() override;

    // Play time of all its loops, delay excluded; infinite for endless loops.
    double playSpan() const;
    // Sets the values for play time t since the start (delay excluded) and runs onUpdate;
    // captures the start values the first time.
    void show(double t);
    float progressAt(double t) const;
    void captureStart();
    void apply(float eased);

    TweenTarget target_;
    double duration_;
    Ease ease_ = kDefaultEase;
};

}  // namespace engine
