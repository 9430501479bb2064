// Streaming screen-space triangles and drawing them through the overlay shader.
#include "engine/render/internal/GlScreenTriangles.h"

#include <cstddef>

#include "engine/render/Shaders.h"
#include "engine/render/internal/GlHelpers.h"

namespace engine {

// Streams screen-space vertices into one buffer and draws them as triangles with the overlay
// program. The constructor records the vertex layout once; each upload then replaces the buffer's
// contents and sets the screen size. draw uploads, draws the lot and unbinds the vertex array,
// while the texture, blend and depth state stay the caller's to set beforehand.
GlScreenTriangles::GlScreenTriangles() : program_(Shaders::overlay()) {
    genVertexArray(vao_, vbo_);
    attribute(0, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, position));
    attribute(1, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, uv));
    attribute(2, 4, sizeof(OverlayVertex), offsetof(OverlayVertex, color));
    glBindVertexArray(0);
}

GlScreenTriangles::~GlScreenTriangles() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void GlScreenTriangles::upload(const std::vector<OverlayVertex>& vertices, int width, int height) {
    glUseProgram(program_.id());
    glUniform2f(program_.uniform("uScreenSize"), static_cast<float>(width),
                static_cast<float>(height));
    glBindVertexArray(vao_);
    // Binding the vertex array does not bind its array buffer, and glBufferData writes to whatever
    // is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GlScreenTriangles::draw(const std::vector<OverlayVertex>& vertices, int width, int height) {
    upload(vertices, width, height);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace engine
