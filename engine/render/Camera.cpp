// Camera matrices and the conversions between world and screen.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::~Camera() {
    if (RenderSystem* rs = RenderSystem::currentOrNull()) rs->unregisterCamera(this);
}

Camera* Camera::main() {
    RenderSystem* rs = RenderSystem::currentOrNull();
    return rs ? rs->mainCamera() : nullptr;
}

Mat4 Camera::viewMatrix() const {
    // The camera's scale does not change what it sees.
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    return Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    // The view transform of a rigid pose, without inverting a matrix: name plates ask per frame.
    const Transform& t = transform();
    Vec3 view = t.rotation().inverse() * (world - t.position());
    Vec3 ndc = projectionMatrix().transformProjected(view);
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), view.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    Vec3 viewDir{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    const Transform& t = transform();
    Vec3 direction = (t.rotation() * viewDir).normalized();
    // Starts on the near plane, where the first visible point along the ray is.
    Vec3 origin = t.position() + t.rotation() * (viewDir * nearClip);
    return {origin, direction};
}

void Camera::onEnable() {
    world().ensureService<RenderSystem>().registerCamera(this);
}

void Camera::onDisable() {
    if (RenderSystem* rs = world().service<RenderSystem>()) rs->unregisterCamera(this);
}

}  // namespace engine
