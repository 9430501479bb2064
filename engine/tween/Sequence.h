// Sequence: a timeline of tweens and callbacks played as one, with its own identifier, delay
// and loops. Build it in the statements that create it; it cannot change once it runs.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
  public:
    Sequence(TweenSlotKey, Object& owner);

    // Adds the tween at the end of the timeline. A tween can join one sequence, and only
    // before it has run; set its delay and loops first. From then on the sequence plays it:
    // kills by its own identifier pass it by, its onComplete runs each time the sequence plays
    // it to its end, and its onKill when the sequence ends.
    Sequence& append(Tween& tween);
    // Adds the tween at the start time of the tween appended or inserted last.
    Sequence& join(Tween& tween);
    Sequence& insert(float atSeconds, Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> call);
    Sequence& insertCallback(float atSeconds, std::function<void()> call);

    // One pass through the timeline, without the delay.
    float duration() const { return static_cast<float>(duration_); }

  private:
    friend class TweenSystem;

    struct Child {
        double start;
        Tween* tween;
        double shown = -1.0;  // play time it was last set to; < 0 before it starts
    };
    struct Cue {
        double time;
        std::function<void()> call;
    };

    void advance(double dt) override;
    void complete() override;
    void endChildren() override;
    const char* kindName() const override { return "sequence"; }

    bool editable();
    void place(double at, Tween& tween);
    void begin();
    // Plays on to play time t since the start (delay excluded), pass by pass.
    void playUntil(double t);
    // Plays the current pass on to position pos (0 to the duration, in the pass's direction).
    void playPass(double pos);
    void showChildren(double time, bool backwards);
    void rewindChildren();

    std::vector<Child> children_;
    std::vector<Cue> cues_;
    double duration_ = 0.0;
    double lastStart_ = 0.0;
    int pass_ = 0;
    std::size_t nextCue_ = 0;  // going forward: the next cue due; backwards: one past it
};

}  // namespace engine
