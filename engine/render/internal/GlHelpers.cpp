// Small GL steps the backend's classes share.
#include "engine/render/internal/GlHelpers.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// Sets up GL state and sprites for the other backend classes. The vertex helpers pass state
// through GL's current bindings: genVertexArray leaves its pair bound, and attribute records that
// buffer in that vertex array, so the order matters. setBlend changes the blend factors without
// enabling blending, and roundSprite builds its pixels on the CPU.
void genVertexArray(unsigned& vao, unsigned& buffer) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

void meshVertexLayout() {
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    attribute(3, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
}

void setBlend(EffectBlend blend) {
    if (blend == EffectBlend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha has its own factors so coverage builds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

std::shared_ptr<Texture> roundSprite(int size, const std::function<float(float d)>& alpha) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1..1: for size 96, x = 0 gives about -0.99.
            // Corners lie beyond d = 1, up to nearly 1.41, so alpha must handle those too.
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float a = alpha(std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // alpha has to return 0 to 1, since nothing clamps it before the cast to a byte.
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return Texture::fromRgba(size, size, std::move(px), true);
}

}  // namespace engine
