// PathCarTyreTail: keeps each trail under its wheel and shows it only on the road in a race.
#include "modes/path/PathCarTyreTail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "modes/path/PathRaceRules.h"

namespace {
constexpr float kBelowWheel = 0.1f;  // metres
}  // namespace

void PathCarTyreTail::update() {
    const bool shown = PathRace::IsGameStart() && !mIsCarFly;
    const std::size_t count = std::min(mWheelTransform.size(), mWheelTailTransform.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* trail = mWheelTailTransform[i].get();
        if (!trail) continue;
        trail->setActive(shown);
        if (const engine::GameObject* wheel = mWheelTransform[i].get())
            trail->transform().setPosition(wheel->transform().position() -
                                           engine::Vec3{0, kBelowWheel, 0});
    }
}
