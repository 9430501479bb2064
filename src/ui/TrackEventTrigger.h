// TrackEventTrigger: the path race's drag steering. A drag across half the screen's width moves
// the player's lane target across the whole band; lifting the finger leaves the target where it
// is. It writes the targets of the player's lane chooser.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class PointerEvents;
struct PointerData;
}  // namespace engine

class PathPlayer;

class TrackEventTrigger : public engine::Component {
  public:
    engine::Ref<PathPlayer> mPathPlayer;
    engine::Ref<engine::PointerEvents> mEventTrigger;
    engine::Vec3 mMouseStartPos;
    float mXOffset = 0.0f;

    void GetCurrentMousePos(const engine::PointerData& data);
    void GetDragPos(const engine::PointerData& data);
    void ClearMouseDragPos();

  protected:
    void start() override;
};
