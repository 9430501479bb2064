// ModelPicture: the meshes under an object drawn on the CPU into a picture (row 0 on top), seen
// from far away along one direction in a soft fixed light and fitted to the picture with a
// margin, with an outline so a dark body still reads on a dark card. For icons made from the
// same meshes the 3D scene shows; no GL is needed, so headless runs make them too.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

struct PictureView {
    int width = 256;
    int height = 128;
    Vec3 forward{-1, 0, 0};  // the viewing direction, in the object's own frame
    Vec3 up = Vec3::up();
    Vec3 toLight = Vec3{0.3f, 0.9f, 0.4f}.normalized();
    float margin = 6.0f;  // pixels kept clear around the drawing
    Color outline = Color::rgb255(250, 250, 250, 230);
};

class ModelPicture {
  public:
    // RGBA bytes, width * height * 4; clear where nothing was drawn. Active mesh renderers only.
    static std::vector<std::uint8_t> draw(const GameObject& root, const PictureView& view);
};

}  // namespace engine
