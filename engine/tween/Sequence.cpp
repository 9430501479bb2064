// Sequence playback: passes through the timeline, callbacks in time order, and the tweens it
// holds set only while their place on the timeline changes.
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Plays child tweens and timed callbacks along one timeline, pass after pass. Both are placed at
// times counted from the start of the timeline before it first advances. advance adds up time and
// complete jumps to the end; both go through playUntil, which splits the time into passes, then
// playPass, which fires the cues that are due, and showChildren, which sets each tween to its own
// local time. Callbacks can end the sequence from inside, so ended_ is tested again after they
// run.
Sequence::Sequence(TweenSlotKey, Object& owner) : TweenSettings(owner) {}

bool Sequence::editable() {
    // advanced_ is set by the first advance, even within the delay, so no cue can arrive after
    // begin has sorted them.
    if (!advanced_ && !ended_) return true;
    Log::warning(describe() + ": cannot change once it has run; ignored");
    return false;
}

void Sequence::place(double at, Tween& tween) {
    if (!editable()) return;
    if (tween.adopted_ || tween.advanced_ || tween.ended_) {
        Log::warning(describe() +
                     ": a tween that has run, ended or joined a sequence cannot be added; ignored");
        return;
    }
    if (tween.loops_ < 0) {
        Log::warning(describe() +
                     ": a tween with endless loops plays its loop once inside a sequence");
        // The play span of endless loops is infinite; it would make duration_ infinite too, and no
        // pass would ever finish.
        tween.loops_ = 1;
    }
    tween.adopted_ = true;
    system_->disown(tween);
    children_.push_back({at, &tween});
    lastStart_ = at;
    // On an empty timeline, appending a 2 s tween gives duration 2. Joining a 3 s tween with a 0.5
    // s delay also starts at 0 and gives 3.5, where the next append starts.
    duration_ = std::max(duration_, at + tween.delay_ + tween.playSpan());
}

Sequence& Sequence::append(Tween& tween) {
    place(duration_, tween);
    return *this;
}

Sequence& Sequence::join(Tween& tween) {
    place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, Tween& tween) {
    place(checkedSeconds(atSeconds, "insert time"), tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    double length = checkedSeconds(seconds, "interval");
    if (editable()) duration_ += length;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> call) {
    if (editable()) cues_.push_back({duration_, std::move(call)});
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> call) {
    double at = checkedSeconds(atSeconds, "callback time");
    if (editable()) {
        cues_.push_back({at, std::move(call)});
        duration_ = std::max(duration_, at);
    }
    return *this;
}

void Sequence::begin() {
    started_ = true;
    // nextCue_ walks the cues by index and needs them in time order; the stable sort keeps cues of
    // equal time in the order they were added.
    std::stable_sort(cues_.begin(), cues_.end(),
                     [](const Cue& a, const Cue& b) { return a.time < b.time; });
}

void Sequence::advance(double dt) {
    advanced_ = true;
    elapsed_ += dt;
    double t = elapsed_ - delay_;
    if (t < -kTimeTolerance) return;
    if (!started_) begin();
    playUntil(std::max(t, 0.0));
}

void Sequence::complete() {
    if (ended_) return;
    if (!started_) begin();
    // Endless loops complete at the end of the pass under way.
    if (loops_ < 0) loops_ = pass_ + 1;
    playUntil(duration_ * loops_);
}

void Sequence::playUntil(double t) {
    while (!ended_) {
        double passStart = duration_ * pass_;
        // With a duration of 2 and t = 5, passes 0 and 1 play to their end and pass 2 stops at
        // position 1, so a long step skips no callback.
        bool passDone = t + kTimeTolerance >= passStart + duration_;
        playPass(passDone ? duration_ : t - passStart);
        if (ended_ || !passDone) return;
        ++pass_;
        // A timeline without length plays once whatever its loops.
        if ((loops_ >= 0 && pass_ >= loops_) || duration_ <= 0.0) {
            end(true);
            return;
        }
        if (loopType_ == LoopType::Restart) {
            rewindChildren();
            nextCue_ = 0;
        } else if (pass_ % 2 == 1) {
            // A callback at the turning point of a yoyo has just run; it runs once per turn.
            while (nextCue_ > 0 && cues_[nextCue_ - 1].time >= duration_ - kTimeTolerance) {
                --nextCue_;
            }
        } else {
            // A backward pass leaves nextCue_ at 0 with the cues at the start just run; the
            // forward pass begins after them.
            while (nextCue_ < cues_.size() && cues_[nextCue_].time <= kTimeTolerance)
                ++nextCue_;
        }
    }
}

void Sequence::playPass(double pos) {
    bool backwards = loopType_ == LoopType::Yoyo && pass_ % 2 == 1;
    double time = backwards ? duration_ - pos : pos;
    // Each callback sees the tweens as they stand at its own time.
    auto fire = [&](std::size_t i) {
        showChildren(cues_[i].time, backwards);
        if (!ended_ && cues_[i].call) cues_[i].call();
        return !ended_;
    };
    if (!backwards) {
        while (nextCue_ < cues_.size() && cues_[nextCue_].time <= time + kTimeTolerance) {
            // nextCue_ moves before the callback runs, so a callback that completes the sequence
            // carries on with the following cue.
            if (!fire(nextCue_++)) return;
        }
    } else {
        while (nextCue_ > 0 && cues_[nextCue_ - 1].time >= time - kTimeTolerance) {
            if (!fire(--nextCue_)) return;
        }
    }
    showChildren(time, backwards);
    if (!ended_ && onUpdate_) onUpdate_();
}

void Sequence::showChildren(double time, bool backwards) {
    auto show = [&](Child& c) {
        Tween& tween = *c.tween;
        if (ended_ || tween.ended_ || !tween.owner_) return;
        double local = time - c.start - tween.delay_;
        // A tween whose turn has not come is left alone, so it reads its start value only after
        // earlier tweens have moved it.
        if (!tween.started_ && local < -kTimeTolerance) return;
        double span = tween.playSpan();
        double t = std::clamp(local, 0.0, span);
        // Leaves a resting tween's value free for others to set. shown starts at -1, so the first
        // show happens even at t = 0.
        if (t == c.shown) return;
        bool reachesEnd = !backwards && t >= span && c.shown < span;
        c.shown = t;
        tween.show(t);
        if (reachesEnd && !tween.ended_ && tween.onComplete_) tween.onComplete_();
    };
    if (backwards) {
        // Latest first, so where tweens share a value the earliest one has the last word, as in
        // rewindChildren.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it)
            show(*it);
    } else {
        for (Child& c : children_)
            show(c);
    }
}

void Sequence::rewindChildren() {
    // Latest first, so that where tweens share a value the earliest one's start wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Tween& tween = *it->tween;
        if (!tween.started_ || it->shown == 0.0 || !tween.owner_) continue;
        it->shown = 0.0;
        tween.show(0.0);
    }
}

void Sequence::endChildren() {
    for (Child& c : children_) {
        Tween& tween = *c.tween;
        if (tween.ended_ || !tween.owner_) continue;
        // Set before onKill_ runs, so the callback already finds the tween ended.
        tween.ended_ = true;
        if (tween.onKill_) tween.onKill_();
    }
}

}  // namespace engine
