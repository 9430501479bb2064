// SkySun: keeps the sky's sun disc where a chase camera sees it: low in the band of sky between
// the horizon and the picture's top edge, ahead of the view, its bearing easing after the
// camera's heading so a bend carries the sun across the sky before it settles ahead again. The
// light keeps its own direction (from behind the camera, so the backs of the cars ahead are lit).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class SkySun : public Component {
  public:
    Ref<Camera> camera;                 // whose view the sun stays in (null: the main camera)
    float elevationDegrees = 4.0f;      // of the disc's centre over the horizon
    float bearingOffsetDegrees = 0.0f;  // to the right of the view's heading
    float followSeconds = 1.2f;         // how slowly the bearing catches up (0: at once)

    // The disc centre's elevation, degrees, for a camera pitched pitchDegrees below level with
    // a vertical field of view of fieldOfViewDegrees: the disc (discDegrees across) clear of the
    // horizon and of the top edge, as high as the edge allows. A band too narrow for the disc
    // gets it clear of the horizon, cut by the edge.
    static float ElevationInView(float pitchDegrees, float fieldOfViewDegrees, float discDegrees);
    // A bearing, degrees, eased toward target over dt as a lag of `seconds` would, the short
    // way round.
    static float EaseBearing(float current, float target, float dt, float seconds);

  protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    float bearing_ = 0.0f;
    bool placed_ = false;  // bearing_ is set from a view
};

}  // namespace engine
