// MeshRenderer registration with the world's render system.
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Ties the renderer to the world's render system: enabling registers it, while disabling and
// destruction unregister it and allow for the system being gone already.
MeshRenderer::~MeshRenderer() {
    if (RenderSystem* rs = RenderSystem::currentOrNull()) rs->unregisterRenderer(this);
}

void MeshRenderer::onEnable() {
    world().ensureService<RenderSystem>().registerRenderer(this);
}

void MeshRenderer::onDisable() {
    if (RenderSystem* rs = world().service<RenderSystem>()) rs->unregisterRenderer(this);
}

}  // namespace engine
