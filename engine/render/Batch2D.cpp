// The interface quad batch of the running world.
#include "engine/render/Batch2D.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Batch2D& Batch2D::current() {
    return RenderSystem::current().batch();
}

void Batch2D::addRect(Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture) {
    Quad2D q;
    q.corners[0] = {min.x, min.y};
    q.corners[1] = {max.x, min.y};
    q.corners[2] = {max.x, max.y};
    q.corners[3] = {min.x, max.y};
    // v runs down from the top of the image, and corner 0 is the bottom left.
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = color;
    q.texture = std::move(texture);
    quads_.push_back(std::move(q));
}

}  // namespace engine
