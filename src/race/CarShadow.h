// CarShadow: a soft dark patch on the ground under a car body, drawn before the other effects
// and with them (every shadow of a frame in one draw). It follows its object and nothing else:
// no collider, no body, no physics read; it fades as the body tilts away from upright, so a
// tumbling wreck does not drag a patch through the air beside it.
#pragma once

#include "engine/core/Vector.h"
#include "engine/render/EffectRenderer.h"

namespace engine {
class GameObject;
}
struct CarSize;

class CarShadow : public engine::EffectRenderer {
  public:
    CarShadow();

    engine::Vec2 size{2.0f, 4.4f};  // metres across (x) and along (z) its object
    float opacity = 0.85f;

    void appendGeometry(const engine::EffectView& view,
                        std::vector<engine::EffectVertex>& out) const override;
    bool wantsSprite() const override { return true; }
};

// A shadow on its own child "Shadow" of a car body (x across, z forward, origin on the ground).
CarShadow* AddCarShadow(engine::GameObject& body, const CarSize& size);
