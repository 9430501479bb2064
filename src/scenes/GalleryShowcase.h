// GalleryShowcase: a 3D showcase of the renderer (primitives in several materials, a road with lane
// markings, a car, particles, a trail and a line) built into the scene being made, for a
// gallery scene that adds interface text and buttons on top.
#pragma once

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

struct GalleryObjects {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;  // tagged "MainCamera"
    engine::ParticleSystem* fountain = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::LineRenderer* line = nullptr;
};

struct GalleryShowcase {
    static GalleryObjects build();
};
