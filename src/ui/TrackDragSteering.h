// TrackDragSteering: the drag steering of a race whose player's car glides toward a steering
// target across the road (the track race). As with the path race's drag, a drag across half the
// screen's width moves the target across the whole band, from where the car stood when the
// finger went down; lifting the finger leaves the target where it is. A and D on a desktop move
// the target while held. It reaches the car through the current race.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class PointerEvents;
class Transform;
struct PointerData;
}  // namespace engine

class TrackDragSteering : public engine::Component {
  public:
    // A drag across this share of the screen's width spans the whole band.
    static constexpr float kBandScreenShare = 0.5f;
    // A held key moves the target across the whole band in this many seconds.
    static constexpr float kKeyBandSeconds = 1.0f;

    engine::Ref<engine::PointerEvents> mEventTrigger;

    void OnPointDown(const engine::PointerData& data);
    void OnPointDrag(const engine::PointerData& data);
    void OnPointUp();

  protected:
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    float mMouseStartX = 0.0f;  // screen x where the finger went down
    float mXOffset = 0.0f;      // the car's offset across the road then
    bool mIsPressed = false;

    engine::Ref<engine::PointerEvents> listenedArea_;
    std::array<int, 3> listeners_{};
};

// The steering's touch area over the whole of the in-race panel's body, beneath its overlays;
// it starts hidden, for the mode picker shows it with the track race.
TrackDragSteering* BuildTrackSteering(engine::Transform& body);
