// TrackRotationDetector: keeps a car on the ground: each frame two downward probes, front and
// rear, give the car its height and its pitch. Off the ground it leaves the car alone.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GroundHeightField;
}

class TrackRotationDetector : public engine::Component {
  public:
    static constexpr float kProbeLength = 5.0f;    // metres
    static constexpr float kRideHeight = 0.05f;    // above the mean of the two hits
    static constexpr float kHalfTurn = 3.141592f;  // degrees = radians / kHalfTurn × 180

    engine::Ref<engine::GameObject> mFrontFront;
    engine::Ref<engine::GameObject> mFrontBack;
    // The ground the probes look down at. Only the road carries the cars, and it never moves:
    // its heights are read from its triangles laid out once per course, not cast through the
    // physics world, whose two rays a car a frame were two fifths of a race frame's own work.
    std::shared_ptr<const engine::GroundHeightField> mGround;
    engine::Ref<engine::GameObject> mCar;

    // The pitch k in degrees for front and rear hit heights h1, h2 and the distance between
    // the hits: asin((h1 − h2) / distance), 0 when the heights are equal.
    static float Pitch(float h1, float h2, float distance);

  protected:
    void update() override;
};
