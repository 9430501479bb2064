// Taps on 3D objects: the object under a new press gets its RayCastItem's OnClick.
#include "ui/RayCastChecker.h"

#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "ui/RayCastItem.h"

namespace {
// Where a press began this frame: the mouse's, else the first touch's.
std::optional<engine::Vec2> NewPress() {
    using engine::Input;
    if (Input::getMouseButtonDown(0)) return Input::mousePosition();
    if (Input::touchCount() > 0 && Input::getTouch(0).phase == engine::TouchPhase::Began)
        return Input::getTouch(0).position;
    return std::nullopt;
}
}  // namespace

void RayCastChecker::update() {
    if (!mCamera) return;
    const std::optional<engine::Vec2> press = NewPress();
    if (!press) return;
    const engine::Ray ray = mCamera->screenPointToRay(*press);
    const std::optional<engine::RaycastHit> hit = engine::PhysicsWorld::current().raycast(
        ray.origin, ray.direction, std::numeric_limits<float>::infinity());
    if (!hit) return;
    if (auto* item = hit->collider->gameObject().getComponent<RayCastItem>()) item->OnClick();
}
