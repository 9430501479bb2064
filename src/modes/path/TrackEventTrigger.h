// TrackEventTrigger: the path race's drag steering. A drag across half the screen's width moves
// the player's lane target across the whole band; lifting the finger leaves the target where it
// is. It writes the targets of the player's lane chooser.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class PointerEvents;
struct PointerData;
}  // namespace engine

class PathPlayer;
class PathSelectPlayer;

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
    void onDestroy() override;

  private:
    PathSelectPlayer* LaneChooser() const;

    // The area the listeners were added to and their ids (down, up, drag), so that a trigger
    // destroyed before its area leaves no listener behind.
    engine::Ref<engine::PointerEvents> listenedArea_;
    std::array<int, 3> listeners_{};
};
