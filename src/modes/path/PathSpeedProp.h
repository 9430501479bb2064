// PathSpeedProp: a generated speed-up prop standing on the race path at a lateral offset. It
// does not move; the player's car collects it for a three-second boost.
#pragma once

#include "engine/core/Component.h"
#include "engine/paths/RacePath.h"

namespace engine {
class GameObject;
class RacePathComponent;
}  // namespace engine

class PathSpeedProp : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mSpeedUpTransform;  // the visible, colliding child
    float mXOffset = 0.0f;
    engine::Ref<engine::RacePathComponent> mRacePath;
    float mDistanceTravelled = 0.0f;
    engine::EndOfPathMode mEndOfPathMode = engine::EndOfPathMode::Loop;

    void UpdateSpeedPropPosition();
};
