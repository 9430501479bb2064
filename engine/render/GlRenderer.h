// GlRenderer: the OpenGL backend of the render system. It needs a current GL 3.3 (or ES 3.0)
// context for its whole life; the window layer creates it after the context and destroys it
// before. Meshes and textures are uploaded on first use and again when their version changes;
// GL copies of freed meshes and textures are released every few frames.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/DynamicBatch.h"
#include "engine/render/EffectRenderer.h"

namespace engine {

class Camera;
class Mesh;
class RenderSystem;
class Texture;
struct Material;
struct OverlayVertex;
struct RenderStats;
struct RenderSettings;
class Frustum;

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
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int uniform(const char* name);
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    struct EffectRun {
        std::shared_ptr<Texture> texture;
        EffectBlend blend;
        std::size_t first;
        std::size_t count;
    };

    // A GL buffer the dynamic batch streams into, with a copy of what it holds.
    struct StreamSide {
        unsigned buffer = 0;
        std::vector<std::uint8_t> copy;
    };
    // One per camera and kind of the batch, so each keeps what it drew the frame before.
    struct BatchStream {
        unsigned vao = 0;
        StreamSide vertices, indices;
        std::int64_t lastFrame = 0;  // drawn in
    };

    void drawCamera(RenderSystem& rs, Camera& camera, bool clearColour, RenderStats& stats);
    void drawSky(const Camera& camera, const RenderSettings& settings);
    void drawMeshes(RenderSystem& rs, const Frustum& view, const Camera& camera, bool transparent,
                    RenderStats& stats);
    void drawDynamicBatch(const Camera& camera, RenderStats& stats);
    BatchStream& batchStream(const Camera* camera, std::size_t kind);
    void deleteStream(BatchStream& stream);
    void uploadChanged(unsigned target, StreamSide& side, const void* data, std::size_t bytes);
    void drawEffects(RenderSystem& rs, const Camera& camera, RenderStats& stats);
    GpuMesh& gpuMesh(const std::shared_ptr<Mesh>& mesh);
    unsigned gpuTexture(const std::shared_ptr<Texture>& texture);
    void releaseUnused();
    void drawOverlayVertices(const std::vector<OverlayVertex>& vertices, int width, int height);
    void streamEffectVertices(const std::vector<EffectVertex>& vertices);

    Program lit_;
    Program effect_;
    Program overlay_;
    unsigned effectVao_ = 0, effectVbo_ = 0;
    unsigned overlayVao_ = 0, overlayVbo_ = 0;
    DynamicBatch dynamicBatch_;  // the opaque pass's small meshes, refilled every pass
    std::map<std::pair<const Camera*, std::size_t>, BatchStream> batchStreams_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::shared_ptr<Texture> sprite_;
    std::shared_ptr<Texture> sun_;  // the sky's sun disc in its halo
    std::vector<EffectVertex> effectScratch_;
    std::vector<EffectRun> effectRuns_;
    std::vector<EffectRenderer*> effectOrder_;
    Mat4 overlayViewProj_;
    Vec3 overlayCameraPosition_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
