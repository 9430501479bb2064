// The OpenGL frame: each camera's sky, meshes and effects in depth order, then the debug
// overlay and the interface batch over them.
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlBatchStreams.h"
#include "engine/render/internal/GlHelpers.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlScreenTriangles.h"
#include "engine/render/internal/GlSky.h"
#include "engine/render/internal/GlTextures.h"

namespace engine {

namespace {
// Draws a frame in two steps: drawScene goes through the cameras by depth, then drawOverlay lays
// debug lines and interface quads over the result. Within a camera the order is sky, opaque
// meshes, blended meshes, effects, because the blended ones test against the depth the opaque ones
// wrote but write none themselves. Mesh buffers are cached by mesh and refilled when its version
// changes. drawScene has to come first, as it stores the main camera's matrix that the debug lines
// use. Every call, the constructor and destructor included, needs the GL context to be current.
constexpr int kReleaseEveryFrames = 120;

// Inverse transpose of the upper 3x3: keeps normals perpendicular under non-uniform scale.
std::array<float, 9> normalMatrix(const Mat4& model) {
    Mat4 inv = model.inverse();
    std::array<float, 9> n{};
    // GL reads the array column by column, so filling it with inv.at(col, row) stores the
    // transpose. A model scaled by 2 along x gives 0.5 for the x normal.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            n[col * 3 + row] = inv.at(col, row);
    }
    return n;
}

// The alpha curve is flat at both ends, so neither the centre nor the rim shows an edge: d = 0
// gives 1, 0.25 gives about 0.84, 0.5 gives 0.5, and 1 or more gives 0.
std::shared_ptr<Texture> makeSoftSprite() {
    return roundSprite(32, [](float d) {
        float a = clamp01(1.0f - d);
        return a * a * (3.0f - 2.0f * a);
    });
}

Vec3 scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
}  // namespace

// Members are initialised in the order the class declares them, not the order listed here, so
// screen_, textures_ and sprite_ must be declared before sky_, which is built from them.
GlRenderer::GlRenderer()
    : lit_(std::make_unique<GlProgram>(Shaders::lit())),
      effect_(std::make_unique<GlProgram>(Shaders::effect())),
      screen_(std::make_unique<GlScreenTriangles>()),
      textures_(std::make_unique<GlTextures>()),
      batchStreams_(std::make_unique<GlBatchStreams>()),
      sprite_(makeSoftSprite()),
      sky_(std::make_unique<GlSky>(*screen_, *textures_, sprite_)) {
    // The vertex array remembers this layout and its buffer, so streamEffectVertices only has to
    // refill the buffer. The locations 0, 1 and 2 must agree with the effect shader's inputs.
    genVertexArray(effectVao_, effectVbo_);
    attribute(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, position));
    attribute(1, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));
    attribute(2, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteBuffers(1, &effectVbo_);
}

// Returns the mesh's GPU buffers, uploading first if the mesh is new here or has changed. The mesh
// must not be null. After an upload its vertex array is left bound; on a cache hit nothing is
// bound, so callers bind it themselves.
GlRenderer::GpuMesh& GlRenderer::gpuMesh(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // A freed mesh's address can come back for a new one: the owner check catches that.
    bool same = !g.owner.expired() && g.owner.lock() == mesh;
    // The version alone would not do: a new mesh at a reused address may carry the same number as
    // the old one.
    if (same && g.version == mesh->version()) return g;
    // GL never hands out the name 0, so it marks an entry with no buffers yet. An entry taken over
    // from a freed mesh keeps its buffers and just gets new contents.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        meshVertexLayout();
    } else {
        // The index buffer binding belongs to the vertex array and comes back with it; the
        // GL_ARRAY_BUFFER binding does not, so it is set by hand.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    // The owner is held weakly, so the cache does not keep a mesh alive and releaseUnused can tell
    // when it has gone.
    g.owner = mesh;
    g.version = mesh->version();
    g.indexCount = static_cast<int>(mesh->indices().size());
    return g;
}

// Deletes the buffers of meshes that no longer exist, then lets the texture and batch stream
// caches do their own sweep. The GL names must be deleted before the entry is erased, since the
// entry is where they are kept.
void GlRenderer::releaseUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    textures_->releaseUnused();
    batchStreams_->releaseUnused(frames_, kReleaseEveryFrames);
}

void GlRenderer::drawScene(RenderSystem& rs, RenderStats& stats) {
    // The sweep runs on frames 120, 240 and so on, before anything is drawn. The same counter
    // stamps the batch streams, which lets their sweep measure how long one has been idle.
    if (++frames_ % kReleaseEveryFrames == 0) releaseUnused();
    glViewport(0, 0, Screen::width(), Screen::height());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces are wound clockwise seen from the front in our left-handed space, and the
    // projection keeps that handedness.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    std::vector<Camera*> cameras = rs.camerasByDepth();
    // With no camera the screen still gets a default camera's clear colour. The early return
    // leaves the overlay matrix as the last frame with a main camera set it.
    if (cameras.empty()) {
        Color sky = Camera{}.clearColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Only the first camera has to clear the colour; later ones draw over its picture.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        drawCamera(rs, *cameras[i], i == 0, stats);

    if (Camera* main = rs.mainCamera()) {
        overlayViewProj_ = main->projectionMatrix() * main->viewMatrix();
        overlayCameraPosition_ = main->transform().position();
    }
}

// Draws one camera's whole view. The uniforms shared by its meshes are set once here, and
// drawMeshes and drawEffects add what differs per draw. Depth writes must be on at entry and are
// on again at exit.
void GlRenderer::drawCamera(RenderSystem& rs, Camera& camera, bool clearColour,
                            RenderStats& stats) {
    const RenderSettings& s = rs.settings();
    Color sky = camera.clearColor;
    // A camera with a sky paints the whole picture, even over one drawn before it.
    if (clearColour || camera.skyGradient) {
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (camera.skyGradient) sky_->draw(camera, s);
    } else {
        // Clearing depth alone keeps the earlier picture but puts everything this camera draws in
        // front of it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    Mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
    const Frustum frustum(viewProj);
    Vec3 eye = camera.transform().position();
    Color fogColour = s.fogMatchesSky ? sky : s.fogColor;
    // Without fog the range starts past the far plane.
    float fogStart = s.fog ? s.fogStart : camera.farClip * 2.0f;
    // A far plane at 1000 gives a range of 2000 to 4000, so the shader needs no separate switch
    // for fog.
    float fogEnd = s.fog ? s.fogEnd : camera.farClip * 4.0f;

    glUseProgram(lit_->id());
    glUniformMatrix4fv(lit_->uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
    glUniform3f(lit_->uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    // The setting points the way the light travels, and the shader wants the way back to the sun,
    // at unit length.
    Vec3 toSun = (-s.sunDirection).normalized();
    glUniform3f(lit_->uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    Vec3 sun = scaled(s.sunColor, s.sunIntensity);
    glUniform3f(lit_->uniform("uSunColor"), sun.x, sun.y, sun.z);
    Vec3 skyLight = scaled(s.ambientSky, s.ambientIntensity);
    Vec3 groundLight = scaled(s.ambientGround, s.ambientIntensity);
    glUniform3f(lit_->uniform("uAmbientSky"), skyLight.x, skyLight.y, skyLight.z);
    glUniform3f(lit_->uniform("uAmbientGround"), groundLight.x, groundLight.y, groundLight.z);
    glUniform3f(lit_->uniform("uFogColor"), fogColour.r, fogColour.g, fogColour.b);
    glUniform2f(lit_->uniform("uFogRange"), fogStart, fogEnd);
    sky_->setHaze(*lit_, camera, s);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshes(rs, frustum, camera, false, stats);
    glEnable(GL_BLEND);
    setBlend(EffectBlend::Alpha);
    // With depth writes off, a blended surface cannot hide another one drawn after it, while the
    // depth test still hides both behind opaque meshes.
    glDepthMask(GL_FALSE);
    drawMeshes(rs, frustum, camera, true, stats);

    glUseProgram(effect_->id());
    glUniformMatrix4fv(effect_->uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
    glUniform3f(effect_->uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(effect_->uniform("uFogColor"), fogColour.r, fogColour.g, fogColour.b);
    glUniform2f(effect_->uniform("uFogRange"), fogStart, fogEnd);
    // Effect triangles may be wound either way, so culling is off while they draw.
    glDisable(GL_CULL_FACE);
    drawEffects(rs, camera, stats);
    glEnable(GL_CULL_FACE);
    // glClear obeys the depth mask: left off, the next camera's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Runs twice per camera, once for opaque and once for blended meshes, with lit_ as the current
// program. Small opaque meshes are gathered and drawn together at the end of the pass; the rest
// are drawn one by one in the order of rs.renderers().
void GlRenderer::drawMeshes(RenderSystem& rs, const Frustum& view, const Camera& camera,
                            bool transparent, RenderStats& stats) {
    const int uModel = lit_->uniform("uModel");
    const int uNormal = lit_->uniform("uNormalMatrix");
    const int uColor = lit_->uniform("uColor");
    const int uUnlit = lit_->uniform("uUnlit");
    glActiveTexture(GL_TEXTURE0);
    // Blended meshes keep their own draws in their order; only the opaque pass gathers.
    if (!transparent) dynamicBatch_.clear();
    for (MeshRenderer* r : rs.renderers()) {
        if (!r->mesh || r->mesh->indices().empty() || !r->isActiveAndEnabled()) continue;
        bool isTransparent = r->material && r->material->transparent;
        if (isTransparent != transparent) continue;
        Mat4 model = r->transform().localToWorldMatrix();
        // Most of a level is behind or beside the camera; a skipped mesh costs no driver work.
        if (!view.intersectsMesh(*r->mesh, model)) {
            // The pass filter comes first, so a mesh out of view counts once per camera, not once
            // per pass.
            ++stats.culled;
            continue;
        }
        if (!transparent && DynamicBatch::accepts(*r->mesh, r->material.get())) {
            dynamicBatch_.add(*r->mesh, r->material.get(), model);
            continue;
        }
        std::array<float, 9> n = normalMatrix(model);
        Color c = r->material ? r->material->color : Color::white();
        glUniformMatrix4fv(uModel, 1, GL_FALSE, model.m.data());
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, n.data());
        glUniform4f(uColor, c.r, c.g, c.b, c.a);
        glUniform1f(uUnlit, r->material && r->material->unlit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, textures_->id(r->material ? r->material->texture : nullptr));
        GpuMesh& g = gpuMesh(r->mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += g.indexCount / 3;
    }
    // This must happen within the opaque pass, so that the gathered meshes have written their
    // depth before anything blended is drawn.
    if (!transparent) drawDynamicBatch(camera, stats);
    glBindVertexArray(0);
}

void GlRenderer::drawDynamicBatch(const Camera& camera, RenderStats& stats) {
    const int uModel = lit_->uniform("uModel");
    const int uNormal = lit_->uniform("uNormalMatrix");
    const int uColor = lit_->uniform("uColor");
    const int uUnlit = lit_->uniform("uUnlit");
    // Already in world space, with their material's colour in the vertices.
    const Mat4 identity = Mat4::identity();
    const std::array<float, 9> unchanged = normalMatrix(identity);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, identity.m.data());
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, unchanged.data());
    // White, because the vertices already hold the material's colour and a second tint would apply
    // it twice.
    glUniform4f(uColor, 1, 1, 1, 1);
    const std::vector<DynamicBatch::Kind>& kinds = dynamicBatch_.kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const DynamicBatch::Kind& kind = kinds[i];
        // A kind unused in this pass stays in the list, empty, until the next clear.
        if (kind.indices.empty()) continue;
        // The camera is part of the key because each camera gathers its own batch within the same
        // frame.
        batchStreams_->bind(&camera, i, kind, frames_);
        glUniform1f(uUnlit, kind.unlit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, textures_->id(kind.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kind.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(kind.indices.size() / 3);
    }
    glBindVertexArray(0);
}

// Replaces the whole contents of the effect buffer and leaves its vertex array bound, so the
// caller can draw at once. An earlier list must be drawn before the next is streamed.
void GlRenderer::streamEffectVertices(const std::vector<EffectVertex>& vertices) {
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    // Orphaning the old store lets the driver keep drawing from it while we refill.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

// Gathers the triangles of all enabled effects into one list, uploads it once and draws it in runs
// that share a texture and blend mode.
void GlRenderer::drawEffects(RenderSystem& rs, const Camera& camera, RenderStats& stats) {
    const Transform& t = camera.transform();
    EffectView view{t.position(), t.right(), t.up(), t.forward()};
    effectScratch_.clear();
    effectRuns_.clear();
    effectOrder_.clear();
    for (EffectRenderer* e : rs.effects()) {
        if (e->isActiveAndEnabled()) effectOrder_.push_back(e);
    }
    // The sort is stable, so effects of equal order keep their list order and overlap the same way
    // from frame to frame.
    std::stable_sort(
        effectOrder_.begin(), effectOrder_.end(),
        [](const EffectRenderer* a, const EffectRenderer* b) { return a->order < b->order; });
    for (EffectRenderer* e : effectOrder_) {
        std::size_t first = effectScratch_.size();
        e->appendGeometry(view, effectScratch_);
        std::size_t count = effectScratch_.size() - first;
        // An effect with nothing to show does not split the run around it.
        if (count == 0) continue;
        const std::shared_ptr<Texture>& tex = e->texture         ? e->texture
                                              : e->wantsSprite() ? sprite_
                                                                 : Texture::white();
        // Only the last run may grow, since joining an earlier one would change the drawing order.
        // Effects of 6, 12 and 6 vertices, the first two alike, give the runs 0 to 17 and 18 to
        // 23, hence two draws.
        if (!effectRuns_.empty() && effectRuns_.back().texture == tex &&
            effectRuns_.back().blend == e->blend) {
            effectRuns_.back().count += count;
        } else {
            effectRuns_.push_back({tex, e->blend, first, count});
        }
    }
    if (effectScratch_.empty()) return;
    streamEffectVertices(effectScratch_);
    glActiveTexture(GL_TEXTURE0);
    for (const EffectRun& run : effectRuns_) {
        glBindTexture(GL_TEXTURE_2D, textures_->id(run.texture));
        setBlend(run.blend);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(run.count / 3);
    }
    glBindVertexArray(0);
}

// Draws in the window's full area with no depth test: debug lines first, then the interface quads
// on top of them.
void GlRenderer::drawOverlay(RenderSystem& rs, RenderStats& stats) {
    int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    setBlend(EffectBlend::Alpha);
    glActiveTexture(GL_TEXTURE0);

    if (rs.debugOverlayVisible() && !rs.debugLines().empty()) {
        // The scratch list is free again here, as drawEffects has already uploaded its contents.
        effectScratch_.clear();
        for (const DebugLine& l : rs.debugLines()) {
            effectScratch_.push_back({l.from, l.color, {}});
            effectScratch_.push_back({l.to, l.color, {}});
        }
        glUseProgram(effect_->id());
        glUniformMatrix4fv(effect_->uniform("uViewProj"), 1, GL_FALSE, overlayViewProj_.m.data());
        glUniform3f(effect_->uniform("uCameraPosition"), overlayCameraPosition_.x,
                    overlayCameraPosition_.y, overlayCameraPosition_.z);
        // The fog begins so far out that the lines keep their own colour at any usual distance.
        glUniform2f(effect_->uniform("uFogRange"), 1e8f, 2e8f);
        glBindTexture(GL_TEXTURE_2D, textures_->id(nullptr));
        streamEffectVertices(effectScratch_);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(effectScratch_.size()));
        ++stats.drawCalls;
        ++stats.overlayDraws;
    }

    const std::vector<Quad2D>& quads = rs.batch().quads();
    if (!quads.empty()) {
        std::vector<OverlayVertex> vertices;
        vertices.reserve(quads.size() * 6);
        for (const Quad2D& q : quads) {
            // Two triangles share the diagonal from corner 0 to corner 2, so quad i fills vertices
            // 6i to 6i + 5.
            for (int i : {0, 1, 2, 0, 2, 3})
                vertices.push_back({q.corners[i], q.uv[i], q.color});
        }
        screen_->upload(vertices, w, h);
        // Consecutive quads with the same texture go in one draw; order is kept.
        std::size_t first = 0;
        // Textures A, A, B, A give three draws, of 12, 6 and 6 vertices. The last A is not joined
        // to the first two, because it may overlap B.
        while (first < quads.size()) {
            std::size_t last = first + 1;
            while (last < quads.size() && quads[last].texture == quads[first].texture)
                ++last;
            glBindTexture(GL_TEXTURE_2D, textures_->id(quads[first].texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6),
                         static_cast<GLsizei>((last - first) * 6));
            ++stats.drawCalls;
            ++stats.overlayDraws;
            first = last;
        }
        glBindVertexArray(0);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Hands the queued commands to the driver without waiting for them to finish.
void GlRenderer::flush() const {
    glFlush();
}

// Reads the picture back as four bytes per pixel, bottom row first, and waits for pending drawing
// to finish. An image of 2 by 2 gives 16 bytes, starting at the bottom left.
std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // Rows are packed without padding, to match the size of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace engine
