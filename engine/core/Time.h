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

    // Inside an automatic physics step, that step's time (up to a frame behind the frame's);
    // inside a step made by hand, the frame's, as the step runs now.
    double time() const { return inFixedStep_ && !manualStep_ ? fixedTime_ : time_; }
    // Inside a physics step, that step's length: kFixedDeltaTime unless stepped by hand.
    float deltaTime() const { return inFixedStep_ ? stepDeltaTime_ : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Starts a frame that took unscaledSeconds of real time.
    void beginFrame(float unscaledSeconds);
    // Physics: whether a fixed step is due (taking it from the accumulator), then the step.
    // While automatic stepping is off, frames feed no time to the accumulator and no step is
    // due; turning it off also drops the whole steps still due, so turning it back on never
    // runs a burst of catch-up steps, and the steps' time goes on from the frame's.
    bool takeFixedStep();
    bool autoSimulation() const { return autoSimulation_; }
    void setAutoSimulation(bool on);
    void beginFixedStep();
    void beginManualStep(float seconds);
    void endFixedStep();

  private:
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float stepDeltaTime_ = kFixedDeltaTime;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool manualStep_ = false;
    bool autoSimulation_ = true;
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
