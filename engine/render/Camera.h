// Camera: a component that looks along its object's +z. Vertical field of view in degrees,
// clipping planes in metres, a clear colour. Camera::main() is the enabled camera on an object
// tagged "MainCamera" (else the enabled camera that draws first, the one of lowest depth: a
// camera drawn over another one, such as a preview stage's, is never the main one).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor = Color::rgb255(120, 180, 230);
    int depth = 0;  // cameras draw in increasing depth
    // Shades the sky from the clear colour at the horizon to skyTopColor overhead (the fog
    // still fades to the clear colour, so far things melt into the horizon).
    bool skyGradient = false;
    Color skyTopColor = Color::rgb255(70, 125, 205);

    ~Camera() override;

    static Camera* main();

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;  // aspect from Screen
    // x, y in screen pixels (origin bottom left); z the distance in front of the camera
    // (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
