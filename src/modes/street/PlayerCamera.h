// PlayerCamera: the street's camera. It follows the getaway car with its sideways position
// pinned to the street's axis, eases in after a cut by its two blend factors, can ride the
// camera paths laid into the blocks, and zooms in for a moment when the car crashes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Camera;
}

// A camera path lookup: the point, and w = 1 when a path covered its z, -1 otherwise.
struct PathLookup {
    float x, y, z, w;
};

class PlayerCamera : public engine::Component {
  public:
    static constexpr const char* kFocusTweenId = "PlayerCameraFocus";
    static constexpr float kFocusFieldOfView = 30.0f;
    static constexpr float kOpenFieldOfView = 55.0f;
    static constexpr float kFocusTweenSeconds = 0.3f;

    static PlayerCamera* mInstance;

    engine::Ref<engine::Camera> mCamera;
    bool mIsAutoControl = true;
    engine::Vec3 mOffset;  // camera position relative to the car
    bool mIsUpdateLookat = true;
    engine::Ref<engine::GameObject> mLookAt;  // level with the car on the street's axis
    bool mIsUpdatePosition = true;
    bool mIsUpdate = true;
    float mFollowFact = 1.0f;
    float mFollowTimeScale = 2.0f;
    float mLookFact = 1.0f;
    bool mIsFixOnPath = false;
    bool mIsLookFixOnPath = false;
    engine::Vec3 mFixOnPathLookAtOffset;

    PlayerCamera();
    ~PlayerCamera() override;

    // The position with its x moved onto the street's camera paths (unchanged off every path).
    engine::Vec3 GetPathPosition(engine::Vec3 position) const;
    // (x, y, z, found): x interpolated on the path where its z lies between two points; found
    // is 1 then and -1 otherwise.
    static PathLookup GetPathPosition(
        engine::Vec3 position, const std::vector<engine::Ref<engine::GameObject>>& from_path);
    void Focus(float focus_time);

  protected:
    void lateUpdate() override;
};
