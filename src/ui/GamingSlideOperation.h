// GamingSlideOperation: slide-to-steer for the getaway car. Touching releases the brake,
// lifting brakes; while it drives, the car's body is pushed sideways toward the finger's last
// screen x and held still sideways once it is within kDeadZone pixels of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "ui/PointerHooks.h"

namespace engine {
class PointerEvents;
struct PointerData;
}  // namespace engine

class GamingSlideOperation : public engine::Component {
  public:
    static constexpr float kDeadZone = 10.0f;  // screen pixels

    engine::Ref<engine::PointerEvents> mTigger;
    engine::Vec3 mTargetPosition;  // the last pointer screen position, z 0

    void OnPointDown(const engine::PointerData& data);
    void OnPointUp(const engine::PointerData& data);
    void OnPointDrag(const engine::PointerData& data);
    void UpatePositionz(engine::Vec2 p);

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    PointerHooks mHooks;
};
