// Game time of the running world. FrameClock is the world's own state; Time reads the current
// world's clock from anywhere. Delays, tweens and sequences all run on scaled game time.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // At most this much game time is simulated per frame, however long the frame took.
    static constexpr float kMaximumDeltaTime = 0.3333f;

    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Starts a frame that took unscaledSeconds of real time.
    void beginFrame(float unscaledSeconds);
    // Physics: how many fixed steps are due this frame, then one call per step.
    int fixedStepsDue();
    void beginFixedStep();
    void endFixedStep();

  private:
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// Reads and sets the current world's clock.
struct Time {
    static double time();
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime() { return FrameClock::kFixedDeltaTime; }
    static std::int64_t frameCount();
};

}  // namespace engine
