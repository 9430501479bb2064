// CustomSlider: a slider in the 3D scene whose handle runs between two end markers; Rate (0 to
// 1) is its value and places the handle every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class GameObject;
}

class CustomSliderHandle;

// Carries the slider's value to listeners; nothing in the slider fires it, so whoever wants to
// announce a change (a scene binding, say) invokes it.
using CustomSliderValueChangeEvevnt = engine::UiEvent<float>;

class CustomSlider : public engine::Component {
  public:
    engine::Ref<engine::GameObject> min;
    engine::Ref<engine::GameObject> max;
    engine::Ref<CustomSliderHandle> handle;
    float Rate = 0.0f;
    CustomSliderValueChangeEvevnt OnValueChange;

    // Each coordinate of p kept between the same coordinates of the two ends.
    engine::Vec3 GetClampedPos(engine::Vec3 p) const;
    // The handle's distance from the min end over the ends' distance; Rate while an end or the
    // handle is missing, 0 when the ends coincide.
    float GetRateByHandlePos() const;
    void PosDrive();
    void RateDrive(float mRate);

  protected:
    void update() override;
};
