// Gallery: a 3D showcase of the renderer (primitives in several materials, a road with lane
// markings, a car, particles, a trail and a line) built into the scene being made, for a
// gallery scene that adds interface text and buttons on top.
#pragma once

namespace engine {

class Camera;
class GameObject;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;

struct GalleryObjects {
    GameObject* root = nullptr;
    Camera* camera = nullptr;  // tagged "MainCamera"
    ParticleSystem* fountain = nullptr;
    ParticleSystem* sparks = nullptr;
    TrailRenderer* trail = nullptr;
    LineRenderer* line = nullptr;
};

struct Gallery {
    static GalleryObjects build();
};

}  // namespace engine
