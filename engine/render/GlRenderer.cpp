// OpenGL drawing of the 3D scene, the effects, the debug overlay and the interface batch.
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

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
#include "engine/render/internal/GlHeaders.h"

namespace engine {

struct OverlayVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

namespace {
constexpr int kReleaseEveryFrames = 120;

GLuint compileStage(GLenum stage, const char* body, const char* name) {
    std::string source = Shaders::withHeader(body, LANECLASH_GL_DIALECT);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name + " does not compile: " + log);
    }
    return shader;
}

GLuint linkProgram(const ShaderSource& source) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, source.vertex, source.name);
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, source.fragment, source.name);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader ") + source.name + " does not link: " + log);
    }
    return program;
}

void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Inverse transpose of the upper 3x3: keeps normals perpendicular under non-uniform scale.
std::array<float, 9> normalMatrix(const Mat4& model) {
    Mat4 inv = model.inverse();
    std::array<float, 9> n{};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row)
            n[col * 3 + row] = inv.at(col, row);
    }
    return n;
}

std::shared_ptr<Texture> makeSoftSprite() {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = clamp01(1.0f - d);
            a = a * a * (3.0f - 2.0f * a);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return Texture::fromRgba(kSize, kSize, std::move(px), true);
}

// The sun: a round disc of kSunDiscShare of the width, crisp to a pixel or two, in a halo
// fading to nothing at the edge, inside a soft glow kSunGlowWidths discs across. The lit shader
// gives the haze the same glow and disc.
constexpr float kSunDiscShare = 0.42f;
constexpr float kSunGlowWidths = 7.0f;
constexpr float kSunGlowAlpha = 0.16f;
constexpr Color kSunDiscColor{1.0f, 0.97f, 0.84f, 1.0f};

// Toward the sky's sun disc, when it shows.
std::optional<Vec3> drawnSun(const RenderSettings& s) {
    const Vec3 toSun = s.sunDiscDirection.value_or(-s.sunDirection).normalized();
    if (!s.sunDisc || toSun.y <= -0.05f) return std::nullopt;
    return toSun;
}

Color sunGlow(const RenderSettings& s) {
    return {s.sunColor.r, s.sunColor.g * 0.97f, s.sunColor.b * 0.9f, kSunGlowAlpha};
}

std::shared_ptr<Texture> makeSunSprite() {
    constexpr int kSize = 96;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float disc = clamp01((kSunDiscShare - d) * kSize * 0.5f + 0.5f);
            float halo = clamp01(1.0f - (d - kSunDiscShare) / (1.0f - kSunDiscShare));
            float a = std::max(disc, 0.3f * halo * halo * halo);
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return Texture::fromRgba(kSize, kSize, std::move(px), true);
}

void setBlend(EffectBlend blend) {
    if (blend == EffectBlend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

Vec3 scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
}  // namespace

int GlRenderer::Program::uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    int location = glGetUniformLocation(id, name);
    uniforms.emplace(name, location);
    return location;
}

GlRenderer::GlRenderer() {
    lit_.id = linkProgram(Shaders::lit());
    effect_.id = linkProgram(Shaders::effect());
    overlay_.id = linkProgram(Shaders::overlay());
    for (Program* p : {&lit_, &effect_, &overlay_}) {
        glUseProgram(p->id);
        glUniform1i(p->uniform("uTexture"), 0);
    }

    glGenVertexArrays(1, &effectVao_);
    glGenBuffers(1, &effectVbo_);
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    attribute(0, 3, sizeof(EffectVertex), offsetof(EffectVertex, position));
    attribute(1, 4, sizeof(EffectVertex), offsetof(EffectVertex, color));
    attribute(2, 2, sizeof(EffectVertex), offsetof(EffectVertex, uv));

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    attribute(0, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, position));
    attribute(1, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, uv));
    attribute(2, 4, sizeof(OverlayVertex), offsetof(OverlayVertex, color));

    glBindVertexArray(0);

    sprite_ = makeSoftSprite();
    sun_ = makeSunSprite();
}

GlRenderer::~GlRenderer() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteBuffers(1, &effectVbo_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    for (auto& [key, stream] : batchStreams_)
        deleteStream(stream);
    glDeleteProgram(lit_.id);
    glDeleteProgram(effect_.id);
    glDeleteProgram(overlay_.id);
}

GlRenderer::GpuMesh& GlRenderer::gpuMesh(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = meshes_[mesh.get()];
    // A freed mesh's address can come back for a new one: the owner check catches that.
    bool same = !g.owner.expired() && g.owner.lock() == mesh;
    if (same && g.version == mesh->version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        attribute(2, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
        attribute(3, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    g.owner = mesh;
    g.version = mesh->version();
    g.indexCount = static_cast<int>(mesh->indices().size());
    return g;
}

unsigned GlRenderer::gpuTexture(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::white();
    GpuTexture& g = textures_[t.get()];
    bool same = !g.owner.expired() && g.owner.lock() == t;
    if (same && g.version == t->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    GLint filter = t->smooth() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    g.owner = t;
    g.version = t->version();
    return g.id;
}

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
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // A camera that has gone, or a kind the batch no longer has, leaves its stream unused.
    for (auto it = batchStreams_.begin(); it != batchStreams_.end();) {
        if (frames_ - it->second.lastFrame > kReleaseEveryFrames) {
            deleteStream(it->second);
            it = batchStreams_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::drawScene(RenderSystem& rs, RenderStats& stats) {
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
    if (cameras.empty()) {
        Color sky = Camera{}.clearColor;
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (std::size_t i = 0; i < cameras.size(); ++i)
        drawCamera(rs, *cameras[i], i == 0, stats);

    if (Camera* main = rs.mainCamera()) {
        overlayViewProj_ = main->projectionMatrix() * main->viewMatrix();
        overlayCameraPosition_ = main->transform().position();
    }
}

void GlRenderer::drawCamera(RenderSystem& rs, Camera& camera, bool clearColour,
                            RenderStats& stats) {
    const RenderSettings& s = rs.settings();
    Color sky = camera.clearColor;
    // A camera with a sky paints the whole picture, even over one drawn before it.
    if (clearColour || camera.skyGradient) {
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (camera.skyGradient) drawSky(camera, s);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    Mat4 viewProj = camera.projectionMatrix() * camera.viewMatrix();
    const Frustum frustum(viewProj);
    Vec3 eye = camera.transform().position();
    Color fogColour = s.fogMatchesSky ? sky : s.fogColor;
    // Without fog the range starts past the far plane.
    float fogStart = s.fog ? s.fogStart : camera.farClip * 2.0f;
    float fogEnd = s.fog ? s.fogEnd : camera.farClip * 4.0f;

    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
    glUniform3f(lit_.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    Vec3 toSun = (-s.sunDirection).normalized();
    glUniform3f(lit_.uniform("uToSun"), toSun.x, toSun.y, toSun.z);
    Vec3 sun = scaled(s.sunColor, s.sunIntensity);
    glUniform3f(lit_.uniform("uSunColor"), sun.x, sun.y, sun.z);
    Vec3 skyLight = scaled(s.ambientSky, s.ambientIntensity);
    Vec3 groundLight = scaled(s.ambientGround, s.ambientIntensity);
    glUniform3f(lit_.uniform("uAmbientSky"), skyLight.x, skyLight.y, skyLight.z);
    glUniform3f(lit_.uniform("uAmbientGround"), groundLight.x, groundLight.y, groundLight.z);
    glUniform3f(lit_.uniform("uFogColor"), fogColour.r, fogColour.g, fogColour.b);
    glUniform2f(lit_.uniform("uFogRange"), fogStart, fogEnd);
    const std::optional<Vec3> toDisc = camera.skyGradient ? drawnSun(s) : std::nullopt;
    const Vec3 disc = toDisc.value_or(Vec3{});
    const Color glow = sunGlow(s);
    const float r = s.sunDiscDegrees;
    glUniform3f(lit_.uniform("uSunDisc"), disc.x, disc.y, disc.z);
    glUniform3f(lit_.uniform("uSunDiscColor"), kSunDiscColor.r, kSunDiscColor.g, kSunDiscColor.b);
    glUniform3f(lit_.uniform("uSunGlow"), glow.r * glow.a, glow.g * glow.a, glow.b * glow.a);
    glUniform3f(lit_.uniform("uSunDiscSizes"), r * 0.5f, r / kSunDiscShare * 0.5f,
                r * kSunGlowWidths * 0.5f);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshes(rs, frustum, camera, false, stats);
    glEnable(GL_BLEND);
    setBlend(EffectBlend::Alpha);
    glDepthMask(GL_FALSE);
    drawMeshes(rs, frustum, camera, true, stats);

    glUseProgram(effect_.id);
    glUniformMatrix4fv(effect_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m.data());
    glUniform3f(effect_.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(effect_.uniform("uFogColor"), fogColour.r, fogColour.g, fogColour.b);
    glUniform2f(effect_.uniform("uFogRange"), fogStart, fogEnd);
    glDisable(GL_CULL_FACE);
    drawEffects(rs, camera, stats);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawSky(const Camera& camera, const RenderSettings& settings) {
    const Transform& t = camera.transform();
    Vec3 level{t.forward().x, 0.0f, t.forward().z};
    if (level.sqrLength() < 1e-6f) return;  // straight up or down: no horizon in view
    // The horizon's row: a far point at eye height straight ahead.
    float horizon =
        camera.worldToScreenPoint(t.position() + level.normalized() * (camera.farClip * 0.9f)).y;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (horizon >= h) return;
    Color low = camera.clearColor, high = camera.skyTopColor;
    std::vector<OverlayVertex> v = {{{0, horizon}, {}, low}, {{w, horizon}, {}, low},
                                    {{w, h}, {}, high},      {{0, horizon}, {}, low},
                                    {{w, h}, {}, high},      {{0, h}, {}, high}};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, gpuTexture(nullptr));
    drawOverlayVertices(v, Screen::width(), Screen::height());

    // Sun and clouds as sprites, sized by the angle they cover.
    const float pixelsPerDegree = h / camera.fieldOfView;
    auto puff = [&](std::vector<OverlayVertex>& into, Vec3 direction, float widthDegrees,
                    float heightDegrees, Color c) {
        const Vec3 d = direction.normalized();
        if (Vec3::dot(d, t.forward()) <= 0.1f) return;
        const Vec3 at = camera.worldToScreenPoint(t.position() + d * (camera.farClip * 0.9f));
        const float hw = widthDegrees * pixelsPerDegree * 0.5f;
        const float hh = heightDegrees * pixelsPerDegree * 0.5f;
        if (at.x + hw < 0 || at.x - hw > w || at.y + hh < horizon || at.y - hh > h) return;
        const OverlayVertex a{{at.x - hw, at.y - hh}, {0, 0}, c},
            b{{at.x + hw, at.y - hh}, {1, 0}, c}, cc{{at.x + hw, at.y + hh}, {1, 1}, c},
            dd{{at.x - hw, at.y + hh}, {0, 1}, c};
        into.insert(into.end(), {a, b, cc, a, cc, dd});
    };
    glEnable(GL_BLEND);
    if (const std::optional<Vec3> toSun = drawnSun(settings)) {
        // A wide warm glow added to the sky's light, then the disc in its halo.
        const float r = settings.sunDiscDegrees;
        std::vector<OverlayVertex> glow, disc;
        puff(glow, *toSun, r * kSunGlowWidths, r * kSunGlowWidths, sunGlow(settings));
        puff(disc, *toSun, r / kSunDiscShare, r / kSunDiscShare, kSunDiscColor);
        setBlend(EffectBlend::Additive);
        glBindTexture(GL_TEXTURE_2D, gpuTexture(sprite_));
        if (!glow.empty()) drawOverlayVertices(glow, Screen::width(), Screen::height());
        // Laid over rather than added: on a pale sky an added disc would melt into its glow.
        setBlend(EffectBlend::Alpha);
        glBindTexture(GL_TEXTURE_2D, gpuTexture(sun_));
        if (!disc.empty()) drawOverlayVertices(disc, Screen::width(), Screen::height());
    }
    std::vector<OverlayVertex> puffs;
    for (const RenderSettings::SkyCloud& cloud : settings.clouds) {
        // A few overlapping blobs, wider than tall, lighter on top.
        const Vec3 right = Vec3::cross(Vec3::up(), cloud.direction).normalized();
        const float k = cloud.degrees * engine::kDegToRad;
        Color shade = cloud.color * Color{0.86f, 0.88f, 0.94f, 1.0f};
        puff(puffs, cloud.direction, cloud.degrees, cloud.degrees * 0.35f, shade);
        puff(puffs, cloud.direction + right * (k * 0.25f) + Vec3{0, k * 0.08f, 0},
             cloud.degrees * 0.55f, cloud.degrees * 0.4f, cloud.color);
        puff(puffs, cloud.direction - right * (k * 0.2f) + Vec3{0, k * 0.1f, 0},
             cloud.degrees * 0.5f, cloud.degrees * 0.36f, cloud.color);
    }
    if (!puffs.empty()) {
        setBlend(EffectBlend::Alpha);
        glBindTexture(GL_TEXTURE_2D, gpuTexture(sprite_));
        drawOverlayVertices(puffs, Screen::width(), Screen::height());
    }
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::drawOverlayVertices(const std::vector<OverlayVertex>& vertices, int width,
                                     int height) {
    glUseProgram(overlay_.id);
    glUniform2f(overlay_.uniform("uScreenSize"), static_cast<float>(width),
                static_cast<float>(height));
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

void GlRenderer::drawMeshes(RenderSystem& rs, const Frustum& view, const Camera& camera,
                            bool transparent, RenderStats& stats) {
    const int uModel = lit_.uniform("uModel");
    const int uNormal = lit_.uniform("uNormalMatrix");
    const int uColor = lit_.uniform("uColor");
    const int uUnlit = lit_.uniform("uUnlit");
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
        glBindTexture(GL_TEXTURE_2D, gpuTexture(r->material ? r->material->texture : nullptr));
        GpuMesh& g = gpuMesh(r->mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += g.indexCount / 3;
    }
    if (!transparent) drawDynamicBatch(camera, stats);
    glBindVertexArray(0);
}

void GlRenderer::drawDynamicBatch(const Camera& camera, RenderStats& stats) {
    const int uModel = lit_.uniform("uModel");
    const int uNormal = lit_.uniform("uNormalMatrix");
    const int uColor = lit_.uniform("uColor");
    const int uUnlit = lit_.uniform("uUnlit");
    // Already in world space, with their material's colour in the vertices.
    const Mat4 identity = Mat4::identity();
    const std::array<float, 9> unchanged = normalMatrix(identity);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, identity.m.data());
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, unchanged.data());
    glUniform4f(uColor, 1, 1, 1, 1);
    const std::vector<DynamicBatch::Kind>& kinds = dynamicBatch_.kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const DynamicBatch::Kind& kind = kinds[i];
        if (kind.indices.empty()) continue;
        BatchStream& stream = batchStream(&camera, i);
        glBindVertexArray(stream.vao);
        glBindBuffer(GL_ARRAY_BUFFER, stream.vertices.buffer);
        uploadChanged(GL_ARRAY_BUFFER, stream.vertices, kind.vertices.data(),
                      kind.vertices.size() * sizeof(MeshVertex));
        uploadChanged(GL_ELEMENT_ARRAY_BUFFER, stream.indices, kind.indices.data(),
                      kind.indices.size() * sizeof(std::uint32_t));
        glUniform1f(uUnlit, kind.unlit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, gpuTexture(kind.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kind.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(kind.indices.size() / 3);
    }
    glBindVertexArray(0);
}

GlRenderer::BatchStream& GlRenderer::batchStream(const Camera* camera, std::size_t kind) {
    BatchStream& s = batchStreams_[{camera, kind}];
    s.lastFrame = frames_;
    if (s.vao) return s;
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vertices.buffer);
    glGenBuffers(1, &s.indices.buffer);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices.buffer);
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    attribute(3, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    return s;
}

void GlRenderer::deleteStream(BatchStream& stream) {
    glDeleteVertexArrays(1, &stream.vao);
    glDeleteBuffers(1, &stream.vertices.buffer);
    glDeleteBuffers(1, &stream.indices.buffer);
}

void GlRenderer::uploadChanged(unsigned target, StreamSide& side, const void* data,
                               std::size_t bytes) {
    // A threaded GL driver (Mesa's glthread) queues small uploads and the draws behind them for
    // its own thread, but for one bigger than its command size (about 8 KB) it drains its queue
    // and does the work on this thread. Pieces keep it queueing; a piece the buffer already
    // holds (parts that stood still since the last frame) is not sent at all.
    constexpr std::size_t kPiece = 4096;
    const auto* from = static_cast<const std::uint8_t*>(data);
    const bool resized = side.copy.size() != bytes;
    if (resized) {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
        side.copy.assign(from, from + bytes);
    }
    for (std::size_t at = 0; at < bytes; at += kPiece) {
        const std::size_t n = std::min(kPiece, bytes - at);
        if (!resized) {
            if (std::memcmp(side.copy.data() + at, from + at, n) == 0) continue;
            std::memcpy(side.copy.data() + at, from + at, n);
        }
        glBufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), from + at);
    }
}

void GlRenderer::streamEffectVertices(const std::vector<EffectVertex>& vertices) {
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    // Orphaning the old store lets the driver keep drawing from it while we refill.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawEffects(RenderSystem& rs, const Camera& camera, RenderStats& stats) {
    const Transform& t = camera.transform();
    EffectView view{t.position(), t.right(), t.up(), t.forward()};
    effectScratch_.clear();
    effectRuns_.clear();
    effectOrder_.clear();
    for (EffectRenderer* e : rs.effects()) {
        if (e->isActiveAndEnabled()) effectOrder_.push_back(e);
    }
    std::stable_sort(
        effectOrder_.begin(), effectOrder_.end(),
        [](const EffectRenderer* a, const EffectRenderer* b) { return a->order < b->order; });
    for (EffectRenderer* e : effectOrder_) {
        std::size_t first = effectScratch_.size();
        e->appendGeometry(view, effectScratch_);
        std::size_t count = effectScratch_.size() - first;
        if (count == 0) continue;
        const std::shared_ptr<Texture>& tex = e->texture         ? e->texture
                                              : e->wantsSprite() ? sprite_
                                                                 : Texture::white();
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
        glBindTexture(GL_TEXTURE_2D, gpuTexture(run.texture));
        setBlend(run.blend);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<std::int64_t>(run.count / 3);
    }
    glBindVertexArray(0);
}

void GlRenderer::drawOverlay(RenderSystem& rs, RenderStats& stats) {
    int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    setBlend(EffectBlend::Alpha);
    glActiveTexture(GL_TEXTURE0);

    if (rs.debugOverlayVisible() && !rs.debugLines().empty()) {
        effectScratch_.clear();
        for (const DebugLine& l : rs.debugLines()) {
            effectScratch_.push_back({l.from, l.color, {}});
            effectScratch_.push_back({l.to, l.color, {}});
        }
        glUseProgram(effect_.id);
        glUniformMatrix4fv(effect_.uniform("uViewProj"), 1, GL_FALSE, overlayViewProj_.m.data());
        glUniform3f(effect_.uniform("uCameraPosition"), overlayCameraPosition_.x,
                    overlayCameraPosition_.y, overlayCameraPosition_.z);
        glUniform2f(effect_.uniform("uFogRange"), 1e8f, 2e8f);
        glBindTexture(GL_TEXTURE_2D, gpuTexture(nullptr));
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
            for (int i : {0, 1, 2, 0, 2, 3})
                vertices.push_back({q.corners[i], q.uv[i], q.color});
        }
        glUseProgram(overlay_.id);
        glUniform2f(overlay_.uniform("uScreenSize"), static_cast<float>(w), static_cast<float>(h));
        glBindVertexArray(overlayVao_);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                     vertices.data(), GL_STREAM_DRAW);
        // Consecutive quads with the same texture go in one draw; order is kept.
        std::size_t first = 0;
        while (first < quads.size()) {
            std::size_t last = first + 1;
            while (last < quads.size() && quads[last].texture == quads[first].texture)
                ++last;
            glBindTexture(GL_TEXTURE_2D, gpuTexture(quads[first].texture));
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

void GlRenderer::flush() const {
    glFlush();
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace engine
