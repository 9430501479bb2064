// EngineService: a subsystem the world drives at fixed points of the frame (physics, tweens,
// animation, rendering, input). Services are owned by the world and run in the order added.
#pragma once

namespace engine {

class GameObject;

class EngineService {
  public:
    virtual ~EngineService() = default;

    virtual void beginFrame() {}               // before anything else: input, platform events
    virtual void physicsStep(float /*dt*/) {}  // after the components' fixed steps
    virtual void animate(float /*dt*/) {}      // tweens and animators, scaled frame time
    virtual void render() {}
    // The object is about to be freed: drop everything held for it.
    virtual void objectDestroyed(GameObject&) {}
};

}  // namespace engine
