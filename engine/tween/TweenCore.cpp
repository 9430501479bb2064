// Validation and the end of life shared by tweens and sequences.
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Replaces unusable times and loop counts with workable ones, logging a warning, and runs the
// closing callbacks of a tween or sequence.
double TweenCore::checkedSeconds(float seconds, const char* what) const {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::warning(describe() + ": " + what + " " + std::to_string(seconds) +
                 " s is not a valid time; using 0");
    return 0.0;
}

void TweenCore::assignLoops(int loops, LoopType type) {
    if (loops == 0) {
        Log::warning(describe() + ": 0 loops is not valid; playing once");
        loops = 1;
    }
    loops_ = loops < 0 ? kInfiniteLoops : loops;
    loopType_ = type;
}

// ended_ is set before the callbacks run, so a kill made from inside one of them finds this item
// no longer live and does not end it a second time.
void TweenCore::end(bool completed) {
    ended_ = true;
    if (completed && onComplete_) onComplete_();
    if (onKill_) onKill_();
    endChildren();
}

std::string TweenCore::describe() const {
    return id_.empty() ? std::string(kindName()) : std::string(kindName()) + " \"" + id_ + "\"";
}

}  // namespace engine
