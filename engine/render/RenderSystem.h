// RenderSystem: the world's rendering service. It keeps the enabled cameras, mesh renderers and
// effects, the light settings, the interface batch and the debug lines of the frame. With a GL
// backend attached (windowed runs) render() draws the 3D scene and finishFrame() draws the
// debug overlay and the interface on top; headless runs keep everything countable and draw
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/Batch2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class MeshRenderer;
class EffectRenderer;
class GlRenderer;

struct RenderStats {
    int drawCalls = 0;     // every draw of the frame, the interface's included
    int overlayDraws = 0;  // of them, the debug lines' and the interface's
    int culled = 0;        // meshes outside the camera's view, not drawn
    std::int64_t triangles = 0;
    int quads2D = 0;
};

class RenderSystem : public EngineService {
  public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& current();  // of the running world, added if missing
    static RenderSystem* currentOrNull();

    RenderSettings& settings() { return settings_; }
    Batch2D& batch() { return batch_; }

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera.
    Camera* mainCamera() const;
    // Enabled cameras in drawing order (increasing depth, then the order they were enabled).
    std::vector<Camera*> camerasByDepth() const;
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<EffectRenderer*>& effects() const { return effects_; }

    // Lines of DebugDraw, collected every frame; drawn only while the overlay is visible.
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }
    void addDebugLine(const DebugLine& line) { debugLines_.push_back(line); }
    bool debugOverlayVisible() const { return debugOverlay_; }
    void setDebugOverlayVisible(bool on) { debugOverlay_ = on; }

    // Off in a run that never draws: particles and trails then keep their playing state and
    // timing but move no particles and record no points, which only the picture would show.
    bool effectsAnimated() const { return effectsAnimated_; }
    void setEffectsAnimated(bool on) { effectsAnimated_ = on; }

    // The window layer attaches the GL backend once a context is current; null detaches it.
    void attachBackend(std::unique_ptr<GlRenderer> backend);
    GlRenderer* backend() const { return backend_.get(); }

    // Drops the previous frame's interface quads and debug lines.
    void beginFrame() override;
    void render() override;
    // After the world's frame: overlay and interface on top of the scene, then both are cleared.
    void finishFrame();
    const RenderStats& lastStats() const { return stats_; }

    void registerCamera(Camera* camera);
    void unregisterCamera(Camera* camera);
    void registerRenderer(MeshRenderer* renderer);
    void unregisterRenderer(MeshRenderer* renderer);
    void registerEffect(EffectRenderer* effect);
    void unregisterEffect(EffectRenderer* effect);

  private:
    RenderSettings settings_;
    Batch2D batch_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<EffectRenderer*> effects_;
    std::vector<DebugLine> debugLines_;
    bool debugOverlay_ = false;
    bool effectsAnimated_ = true;
    std::unique_ptr<GlRenderer> backend_;
    RenderStats stats_;
};

}  // namespace engine
