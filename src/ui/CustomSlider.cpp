// The 3D slider: its value places the handle, and the handle's place gives the value back.
#include "ui/CustomSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "ui/CustomSliderHandle.h"

namespace {
// std::clamp needs its lower bound first, and the two ends may lie either way round: with a = 4
// and b = -2 the range becomes -2 to 4, so v = 7 gives 4.
float ClampBetween(float v, float a, float b) {
    return std::clamp(v, std::min(a, b), std::max(a, b));
}
}  // namespace

void CustomSlider::update() {
    // The link back is filled only while empty, so a slider assigned to the handle beforehand
    // stays.
    if (handle && !handle->slider) handle->slider = this;
    RateDrive(Rate);
}

void CustomSlider::RateDrive(float mRate) {
    if (handle) handle->SetPosByValue(mRate);
}

void CustomSlider::PosDrive() {
    Rate = GetRateByHandlePos();
}

float CustomSlider::GetRateByHandlePos() const {
    if (!min || !max || !handle) return Rate;
    const engine::Vec3 from = min->transform().position();
    const float span = engine::Vec3::distance(max->transform().position(), from);
    // Coinciding ends would divide by zero below.
    if (span <= 0.0f) return 0.0f;
    return engine::Vec3::distance(handle->transform().position(), from) / span;
}

engine::Vec3 CustomSlider::GetClampedPos(engine::Vec3 p) const {
    if (!min || !max) return p;
    const engine::Vec3 lo = min->transform().position();
    const engine::Vec3 hi = max->transform().position();
    // Each axis is limited on its own: where both ends share a y, the result takes that y whatever
    // p.y was.
    return {ClampBetween(p.x, lo.x, hi.x), ClampBetween(p.y, lo.y, hi.y),
            ClampBetween(p.z, lo.z, hi.z)};
}
