// GlRenderer: the OpenGL backend of the render system. It needs a current GL 3.3 (or ES 3.0)
// context for its whole life; the window layer creates it after the context and destroys it
// before. Meshes and textures are uploaded on first use and again when their version changes;
// GL copies of freed meshes and textures are released every few frames.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/DynamicBatch.h"
#include "engine/render/EffectRenderer.h"

namespace engine {

class Camera;
class Frustum;
class GlBatchStreams;
class GlProgram;
class GlScreenTriangles;
class GlSky;
class GlTextures;
class Mesh;
class RenderSystem;
class Texture;
struct RenderStats;

class GlRenderer {
  public:
    // Throws std::runtime_error with the compiler's log when a shader does not build.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Every enabled camera in depth order into the bound framebuffer at the Screen size.
    void drawScene(RenderSystem& rs, RenderStats& stats);
    // Debug lines (when the overlay is visible) and the interface batch over the scene.
    void drawOverlay(RenderSystem& rs, RenderStats& stats);
    // Hands the recorded commands to the driver without waiting for them to finish.
    void flush() const;
    // The bound framebuffer's pixels, RGBA rows from the bottom.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
    };
    struct EffectRun {
        std::shared_ptr<Texture> texture;
        EffectBlend blend;
        std::size_t first;
        std::size_t count;
    };

    void drawCamera(RenderSystem& rs, Camera& camera, bool clearColour, RenderStats& stats);
    void drawMeshes(RenderSystem& rs, const Frustum& view, const Camera& camera, bool transparent,
                    RenderStats& stats);
    void drawDynamicBatch(const Camera& camera, RenderStats& stats);
    void drawEffects(RenderSystem& rs, const Camera& camera, RenderStats& stats);
    GpuMesh& gpuMesh(const std::shared_ptr<Mesh>& mesh);
    void releaseUnused();
    void streamEffectVertices(const std::vector<EffectVertex>& vertices);

    // The backend's parts live in engine_render's private headers, out of this one.
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> effect_;
    std::unique_ptr<GlScreenTriangles> screen_;  // the interface batch and the sky
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<GlBatchStreams> batchStreams_;
    std::shared_ptr<Texture> sprite_;  // the effects' round sprite, also the sky's
    std::unique_ptr<GlSky> sky_;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    DynamicBatch dynamicBatch_;  // the opaque pass's small meshes, refilled every pass
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<EffectVertex> effectScratch_;
    std::vector<EffectRun> effectRuns_;
    std::vector<EffectRenderer*> effectOrder_;
    Mat4 overlayViewProj_;
    Vec3 overlayCameraPosition_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
