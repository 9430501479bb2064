// The 3D slider's handle: placed by the slider's value, dragged by the primary pointer along
// the line between the slider's ends.
#include "ui/CustomSliderHandle.h"

#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerReceiver.h"
#include "ui/CustomSlider.h"

namespace {
// Gives one decimal per coordinate, such as "(12.0, 340.5)"; snprintf cuts a longer text to the
// buffer and still ends it with a null.
std::string ScreenText(engine::Vec2 p) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", p.x, p.y);
    return buffer;
}
}  // namespace

void CustomSliderHandle::awake() {
    // An assigned slider is kept; otherwise the search starts at the parent, and a handle without
    // a parent stays without a slider.
    if (!slider) {
        engine::Transform* parent = transform().parent();
        if (parent) slider = parent->gameObject().getComponentInParent<CustomSlider>();
    }
    startPosition = transform().position();
    newPosition = engine::Vec3::zero();
    delta = engine::Vec3::zero();
}

// Does nothing until the slider and both ends are there. The slider calls this on each of its
// updates, so a position set elsewhere lasts only if Rate agrees with it.
void CustomSliderHandle::SetPosByValue(float rate) {
    if (!slider || !slider->min || !slider->max) return;
    const engine::Vec3 from = slider->min->transform().position();
    const engine::Vec3 to = slider->max->transform().position();
    // Rates outside 0 to 1 land on the nearer end: 1.3 is placed as 1. The lift is added after the
    // interpolation, so it is the same all along the line.
    transform().setPosition(engine::Vec3::lerp(from, to, engine::clamp01(rate)) + kLift);
}

void CustomSliderHandle::OnBeginDrag(const engine::PointerData& data, engine::Vec3 hit) {
    engine::Log::info("OnBeginDrag: " + ScreenText(data.pressPosition));
    // The offset from the handle's origin to the grabbed point; OnDrag subtracts it, so the handle
    // does not jump to centre itself under the pointer.
    delta = hit - transform().position();
}

void CustomSliderHandle::OnDrag(const engine::PointerData& data, engine::Vec3 hit) {
    if (!slider) return;
    newPosition = hit - delta;
    // update() passes (0, 0, 0) when the ray hits nothing, so a zero x or y is taken as no hit,
    // and the handle moves by the pointer's screen delta instead, one world unit per pixel.
    if (hit.x == 0.0f || hit.y == 0.0f)
        newPosition = transform().position() + engine::Vec3{data.delta.x, data.delta.y, 0.0f};
    transform().setPosition(slider->GetClampedPos(newPosition));
    // The value is read back from the clamped position, so it must follow setPosition; without it
    // the slider's next update would return the handle to the old Rate.
    slider->Rate = slider->GetRateByHandlePos();
}

void CustomSliderHandle::OnEndDrag(const engine::PointerData&) {
    engine::Log::info("OnEndDrag");
}

void CustomSliderHandle::update() {
    using engine::Input;
    const engine::Vec2 pointer = Input::mousePosition();
    if (Input::getMouseButtonDown(0)) {
        const std::optional<engine::Vec3> hit = PointerHit(pointer, true);
        // A press that misses the handle starts no drag, and holding the button while moving onto
        // the handle later does not start one either.
        if (!hit) return;
        dragging_ = true;
        // Both are set before PointerNow() reads them, so the begin event carries a zero delta and
        // the right press position.
        pressPosition_ = lastPointer_ = pointer;
        OnBeginDrag(PointerNow(), *hit);
        return;
    }
    if (!dragging_) return;
    if (pointer != lastPointer_) {
        // Built before lastPointer_ moves on, because PointerNow() subtracts it: from x = 100 to x
        // = 104 the delta is 4, and in the other order it would be 0.
        const engine::PointerData data = PointerNow();
        lastPointer_ = pointer;
        // While dragging, a hit on anything in the scene counts, so the pointer may leave the
        // handle without dropping it.
        OnDrag(data, PointerHit(pointer, false).value_or(engine::Vec3::zero()));
    }
    // Checked after the move, so movement in the release frame still reaches OnDrag before the
    // drag ends.
    if (!Input::getMouseButton(0)) {
        dragging_ = false;
        OnEndDrag(PointerNow());
    }
}

std::optional<engine::Vec3> CustomSliderHandle::PointerHit(engine::Vec2 screen,
                                                           bool onHandleOnly) const {
    const engine::Camera* camera = mCamera ? mCamera.get() : engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->screenPointToRay(screen);
    const std::optional<engine::RaycastHit> hit = engine::PhysicsWorld::current().raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity());
    // The ray reports a single hit, so with onHandleOnly set, another object hit in place of the
    // handle makes the press miss.
    if (!hit) return std::nullopt;
    if (onHandleOnly && !hit->gameObject->transform().isChildOf(transform())) return std::nullopt;
    return hit->point;
}

engine::PointerData CustomSliderHandle::PointerNow() const {
    engine::PointerData data;
    data.pointerId = engine::InputSystem::kMousePointer;
    data.position = engine::Input::mousePosition();
    data.delta = data.position - lastPointer_;
    data.pressPosition = pressPosition_;
    data.dragging = dragging_;
    return data;
}
