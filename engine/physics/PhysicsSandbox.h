// A physics playground scene: ground, a few dropped boxes, an explosion after one second and a
// trigger volume that logs what enters and leaves it. Runs headless as well as on screen.
#pragma once

#include <string>

namespace engine {

class World;
class Scene;

// Registers the playground under that scene name.
void registerPhysicsSandbox(World& world, std::string name);
// Builds the playground into the scene being built.
void buildPhysicsSandbox(Scene& scene);

}  // namespace engine
