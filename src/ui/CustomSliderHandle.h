// CustomSliderHandle: the handle of a CustomSlider, dragged in the 3D scene. It follows the
// primary pointer itself: a press whose ray through the camera hits the handle starts a drag.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class Camera;
struct PointerData;
}  // namespace engine

class CustomSlider;

class CustomSliderHandle : public engine::Component {
  public:
    // Where SetPosByValue puts the handle above the line between the ends, metres.
    static constexpr engine::Vec3 kLift{0.0f, 5.0f, 0.0f};

    engine::Ref<CustomSlider> slider;
    engine::Vec3 newPosition;
    engine::Vec3 delta;
    engine::Vec3 startPosition;
    // The camera the pointer looks through; the main camera when empty.
    engine::Ref<engine::Camera> mCamera;

    void SetPosByValue(float rate);
    // `hit` is the world point under the pointer, (0, 0, 0) when the pointer's ray hits nothing.
    void OnBeginDrag(const engine::PointerData& data, engine::Vec3 hit);
    void OnDrag(const engine::PointerData& data, engine::Vec3 hit);
    void OnEndDrag(const engine::PointerData& data);

  protected:
    void awake() override;
    void update() override;

  private:
    std::optional<engine::Vec3> PointerHit(engine::Vec2 screen, bool onHandleOnly) const;
    engine::PointerData PointerNow() const;

    bool dragging_ = false;
    engine::Vec2 pressPosition_;
    engine::Vec2 lastPointer_;
};
