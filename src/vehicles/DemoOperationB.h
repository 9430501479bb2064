// DemoOperationB: slide steering for a force-driven car. A finger on the area releases the brake
// and steers the car toward the finger's screen x (within kDeadZone pixels it drives straight);
// lifting the finger brakes. On a desktop the arrow keys or A/D/W/S do the same: left and right
// steer while held, up or W drives, down or S brakes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "ui/PointerHooks.h"

namespace engine {
class Camera;
class PointerEvents;
struct PointerData;
}  // namespace engine

class CarControllerForce;

class DemoOperationB : public engine::Component {
  public:
    static constexpr float kDeadZone = 40.0f;  // screen pixels

    engine::Ref<engine::PointerEvents> mTigger;
    engine::Ref<CarControllerForce> mCar;
    engine::Ref<engine::Camera> mCamera;
    engine::Vec2 mPointPos;  // the last pointer screen position
    bool mIsMoveSide = true;

    void OnPointDown(const engine::PointerData& data);
    void OnPointUp(const engine::PointerData& data);
    void OnPointDrag(const engine::PointerData& data);
    void checkSide();
    void SetMoveSide(bool move);

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    // The desktop keys; true while a steering key is held, which then has the say over the side.
    bool Keys();
    void PointAtCar();

    PointerHooks mHooks;
    bool mKeySteering = false;
};
