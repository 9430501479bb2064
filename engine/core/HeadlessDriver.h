// Runs a world for a number of frames at a fixed frame time, without a window or a clock:
// the same seed and the same input make the same run.
#pragma once

#include <functional>

namespace engine {

class World;

class HeadlessDriver {
  public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

    explicit HeadlessDriver(World& world, float frameTime = kDefaultFrameTime)
        : world_(world), frameTime_(frameTime) {}

    void runFrames(int frames);
    void runSeconds(float seconds);  // as many frames as cover that much real time
    // Runs until the condition holds (checked after each frame) or maxFrames have run;
    // returns whether it held.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    float frameTime() const { return frameTime_; }

  private:
    World& world_;
    float frameTime_;
};

}  // namespace engine
