// Small steps the backend's classes share: a vertex array with its buffer, a float vertex
// attribute, the mesh vertex layout, an effect's blend and the round sprites they draw with.
// Private to engine_render.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/render/EffectRenderer.h"
#include "engine/render/internal/GlHeaders.h"

namespace engine {

class Texture;

// Makes a vertex array and an array buffer and leaves both bound, for their attributes.
void genVertexArray(unsigned& vao, unsigned& buffer);
// Float attribute `index` of the bound vertex array, read from the bound array buffer.
void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset);
// MeshVertex's position, normal, colour and uv as attributes 0 to 3 of the bound vertex array.
void meshVertexLayout();
void setBlend(EffectBlend blend);
// A smooth white sprite `size` pixels square whose alpha is alpha(d) at d from its centre (1 at
// the middle of an edge).
std::shared_ptr<Texture> roundSprite(int size, const std::function<float(float d)>& alpha);

}  // namespace engine
