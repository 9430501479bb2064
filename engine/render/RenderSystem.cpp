// The render service: registries, frame hooks and the hand-off to the GL backend.
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Holds the lists of cameras, renderers and effects as raw pointers that it does not own, and
// passes itself to the backend, which reads them while drawing. A frame runs beginFrame, render,
// finishFrame: the first empties the batch and the debug lines, the second resets the statistics
// and draws the scene, the last draws the overlay and empties both again. Without a backend the
// same calls run and draw nothing.
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void removeItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// Constructor and destructor are defined here because the header only forward declares GlRenderer,
// and unique_ptr needs the complete type to delete it.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::current() {
    return World::current().ensureService<RenderSystem>();
}

RenderSystem* RenderSystem::currentOrNull() {
    World* w = World::currentOrNull();
    return w ? w->service<RenderSystem>() : nullptr;
}

RenderSettings& RenderSettings::current() {
    return RenderSystem::current().settings();
}

// Without a tag, the camera that clears the screen; of equal depths, the one enabled first.
Camera* RenderSystem::mainCamera() const {
    // A tag beats depth; among several tagged cameras the earliest registered wins.
    for (Camera* c : cameras_) {
        if (c->gameObject().compareTag("MainCamera")) return c;
    }
    // min_element returns the first of equal minimums, and end for an empty list, which becomes
    // null.
    const auto first =
        std::min_element(cameras_.begin(), cameras_.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return first == cameras_.end() ? nullptr : *first;
}

std::vector<Camera*> RenderSystem::camerasByDepth() const {
    std::vector<Camera*> sorted = cameras_;
    // Sorts a copy, since mainCamera relies on cameras_ staying in registration order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return sorted;
}

void RenderSystem::attachBackend(std::unique_ptr<GlRenderer> backend) {
    backend_ = std::move(backend);
}

void RenderSystem::beginFrame() {
    batch_.clear();
    debugLines_.clear();
}

void RenderSystem::render() {
    stats_ = {};
    if (backend_) backend_->drawScene(*this, stats_);
}

void RenderSystem::finishFrame() {
    // Counted before the batch is cleared below, and without a backend too.
    stats_.quads2D = static_cast<int>(batch_.quads().size());
    if (backend_) backend_->drawOverlay(*this, stats_);
    batch_.clear();
    debugLines_.clear();
}

void RenderSystem::registerCamera(Camera* camera) {
    addOnce(cameras_, camera);
}
void RenderSystem::unregisterCamera(Camera* camera) {
    removeItem(cameras_, camera);
}
void RenderSystem::registerRenderer(MeshRenderer* renderer) {
    addOnce(renderers_, renderer);
}
void RenderSystem::unregisterRenderer(MeshRenderer* renderer) {
    removeItem(renderers_, renderer);
}
void RenderSystem::registerEffect(EffectRenderer* effect) {
    addOnce(effects_, effect);
}
void RenderSystem::unregisterEffect(EffectRenderer* effect) {
    removeItem(effects_, effect);
}

}  // namespace engine
