// TweenCore: what tweens and sequences share — identifier, owner, delay, loops, callbacks and
// the end of their life — and TweenSettings, which adds the chainable setters for each kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class TweenSystem;

enum class LoopType {
    Restart,  // every loop plays from the start values to the end values
    Yoyo,     // every second loop plays back from the end values to the start values
};

inline constexpr int kInfiniteLoops = -1;

// Only the tween system constructs tweens and sequences, in its own slots.
class TweenSlotKey {
    TweenSlotKey() = default;
    friend class TweenSystem;
};

class TweenCore {
  public:
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    const std::string& id() const { return id_; }
    // Waiting or running: not completed, not killed and its owner still exists.
    bool isLive() const { return !ended_ && owner_; }

  protected:
    // Float frame times add up to a hair less than the time they stand for: a moment due within
    // this many seconds counts as reached.
    static constexpr double kTimeTolerance = 1e-6;

    explicit TweenCore(Object& owner) : owner_(&owner) {}

    // Game time in seconds from a caller: negative or not finite values are reported and read
    // as 0.
    double checkedSeconds(float seconds, const char* what) const;
    void assignLoops(int loops, LoopType type);

    // Ends the tween: onComplete when it completed, then onKill.
    void end(bool completed);
    // A short name for log lines, such as: sequence "id".
    std::string describe() const;

    std::string id_;
    Ref<Object> owner_;
    double delay_ = 0.0;
    int loops_ = 1;  // < 0: for ever
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;

    double elapsed_ = 0.0;   // game time since the first advance, delay included
    bool advanced_ = false;  // the system has advanced it at least once
    bool started_ = false;   // start values captured
    bool ended_ = false;
    bool adopted_ = false;    // played by a sequence, not by the system
    std::uint32_t slot_ = 0;  // its place in the system's pool
    TweenSystem* system_ = nullptr;

  private:
    friend class TweenSystem;
    friend class Sequence;

    // Moves playback on by dt seconds of game time.
    virtual void advance(double dt) = 0;
    // Jumps to the end values and ends as completed.
    virtual void complete() = 0;
    virtual void endChildren() {}
    virtual const char* kindName() const { return "tween"; }
};

template <class Self>
class TweenSettings : public TweenCore {
  public:
    // The identifier that kill and isTweening look for; several tweens may share one.
    Self& setId(std::string id) {
        id_ = std::move(id);
        return self();
    }
    // Game time before the first loop starts; start values are captured after it.
    Self& setDelay(float seconds) {
        delay_ = checkedSeconds(seconds, "delay");
        return self();
    }
    // loops < 0 (kInfiniteLoops) plays for ever.
    Self& setLoops(int loops, LoopType type = LoopType::Restart) {
        assignLoops(loops, type);
        return self();
    }
    // After every step that sets the values.
    Self& onUpdate(std::function<void()> call) {
        onUpdate_ = std::move(call);
        return self();
    }
    // When the last loop ends, or when a kill completes it.
    Self& onComplete(std::function<void()> call) {
        onComplete_ = std::move(call);
        return self();
    }
    // Whenever it ends other than with its owner: after onComplete when it completes, and when
    // it is killed. Never when the owner is destroyed.
    Self& onKill(std::function<void()> call) {
        onKill_ = std::move(call);
        return self();
    }

  protected:
    using TweenCore::TweenCore;

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
