// Batch2D: screen-space quads for the interface, drawn after the 3D scene in submission order
// (later quads on top). The UI submits here during its render step; the renderer draws and
// clears the batch each frame. Headless runs keep the submissions countable for tests.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture;

struct Quad2D {
    Vec2 corners[4];  // screen pixels, origin bottom left: bottom-left, bottom-right, top-right,
                      // top-left
    Vec2 uv[4];       // texture coordinates of the same corners (0..1, v down from the top)
    Color color;      // multiplies the texture
    std::shared_ptr<Texture> texture;  // null: white
};

class Batch2D {
  public:
    static Batch2D& current();  // the batch of the running world's renderer

    void add(const Quad2D& quad) { quads_.push_back(quad); }
    // Axis-aligned rectangle with the whole texture.
    void addRect(Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture = nullptr);
    const std::vector<Quad2D>& quads() const { return quads_; }
    void clear() { quads_.clear(); }

  private:
    std::vector<Quad2D> quads_;
};

}  // namespace engine
