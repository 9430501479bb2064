// PathCarTyreTail: keeps each trail under its wheel and shows it only on the road in a race.
#include "modes/path/PathCarTyreTail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "modes/path/PathRaceRules.h"

namespace {
constexpr float kBelowWheel = 0.1f;  // metres
}  // namespace

// A trail hung under the car (the usual case) is placed in its parent's space straight from
// the local poses between wheel and car: every car does this every frame, and the world poses
// of the car's parts need not be worked out for it. The drop below the wheel is the same for
// every trail of one parent, so it is worked out once per parent. A run that animates no
// effects records and draws no trail (a headless race): its trails are shown and hidden with the
// race but not placed.
void PathCarTyreTail::update() {
    const bool shown = PathRace::IsGameStart() && !mIsCarFly;
    const engine::RenderSystem* rs = engine::RenderSystem::currentOrNull();
    const bool placed = !rs || rs->effectsAnimated();
    const std::size_t count = std::min(mWheelTransform.size(), mWheelTailTransform.size());
    const engine::Transform* belowParent = nullptr;
    engine::Vec3 below;
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* trail = mWheelTailTransform[i].get();
        if (!trail) continue;
        trail->setActive(shown);
        if (!placed) continue;
        const engine::GameObject* wheel = mWheelTransform[i].get();
        if (!wheel) continue;
        engine::Transform& t = trail->transform();
        const engine::Transform* parent = t.parent();
        if (parent && wheel->transform().isChildOf(*parent)) {
            if (parent != belowParent) {
                belowParent = parent;
                below = parent->inverseTransformPoint(parent->position() -
                                                      engine::Vec3{0, kBelowWheel, 0});
            }
            t.setLocalPosition(wheel->transform().positionIn(*parent) + below);
        } else {
            t.setPosition(wheel->transform().position() - engine::Vec3{0, kBelowWheel, 0});
        }
    }
}
