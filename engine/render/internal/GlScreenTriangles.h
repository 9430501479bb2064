// GlScreenTriangles: triangles given in screen pixels, drawn through the overlay shader with
// their own colours and the bound texture: the interface batch over the scene and the sky
// under it. Private to engine_render.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/internal/GlProgram.h"

namespace engine {

struct OverlayVertex {
    Vec2 position;  // in pixels from the bottom left
    Vec2 uv;
    Color color;
};

class GlScreenTriangles {
  public:
    // Throws std::runtime_error with the compiler's log when the shader does not build.
    GlScreenTriangles();
    ~GlScreenTriangles();
    GlScreenTriangles(const GlScreenTriangles&) = delete;
    GlScreenTriangles& operator=(const GlScreenTriangles&) = delete;

    // Sends vertices for a picture width x height pixels and leaves them bound, for draws of
    // runs of them; unbind the vertex array after.
    void upload(const std::vector<OverlayVertex>& vertices, int width, int height);
    // All of vertices in one draw.
    void draw(const std::vector<OverlayVertex>& vertices, int width, int height);

  private:
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace engine
