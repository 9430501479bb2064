// The blob shadow under a car.
#include "race/CarShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "race/CarDecor.h"
#include "race/VehicleLooks.h"

namespace {
// Just over the road, so the depth test keeps it on top of the surface it lies on; metres.
constexpr float kAboveGround = 0.04f;
// Tilts of the body's up axis from upright (its world up's y) between which the shadow fades.
constexpr float kFadeFrom = 0.9f, kFadeTo = 0.5f;
}  // namespace

CarShadow::CarShadow() {
    order = -1;
}

void CarShadow::appendGeometry(const engine::EffectView&,
                               std::vector<engine::EffectVertex>& out) const {
    const engine::Transform& t = transform();
    const float upright = t.up().y;
    const float fade = engine::clamp01((upright - kFadeTo) / (kFadeFrom - kFadeTo));
    if (fade <= 0.0f) return;
    const engine::Mat4 m = t.localToWorldMatrix();
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    const engine::Color c{0, 0, 0, opacity * fade};
    auto corner = [&](float cx, float cz, engine::Vec2 uv) {
        return engine::EffectVertex{m.transformPoint({cx, kAboveGround, cz}), c, uv};
    };
    appendQuad(out, corner(-x, -z, {0, 0}), corner(-x, z, {0, 1}), corner(x, z, {1, 1}),
               corner(x, -z, {1, 0}));
}

CarShadow* AddCarShadow(engine::GameObject& body, const CarSize& size) {
    auto* shadow = AddChild(body, "Shadow")->addComponent<CarShadow>();
    // The soft sprite fades from its centre: drawn a little larger than the car, its dark core
    // covers the body's footprint.
    shadow->size = {size.width * 1.7f, size.length * 1.35f};
    return shadow;
}
