// A physics playground scene: ground, a few dropped boxes, an explosion after one second and a
// trigger volume that logs what enters and leaves it. Runs headless as well as on screen.
#pragma once

namespace engine {
class Scene;
}

// Builds the playground into the scene being built.
void BuildPhysicsSandbox(engine::Scene& scene);
