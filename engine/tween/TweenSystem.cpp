// The tween system: slots, the frame's advance, kills and the sweep of ended tweens.
#include "engine/tween/TweenSystem.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Keeps tweens and sequences in two slot pools and lists them in entries_ in the order they were
// made. animate walks that list, advances what is live and then sweeps; a kill ends items but
// leaves their slots filled until the next sweep. entries_ holds plain pointers, which works
// because a deque keeps its elements in place when it grows at the back. An exception from a step
// ends that item alone.
TweenSystem& TweenSystem::current() {
    return World::current().ensureService<TweenSystem>();
}

// Takes the slot freed last, or grows the pool by one. The slot returned holds no item yet, so the
// caller must emplace one.
template <class T>
std::uint32_t TweenSystem::takeSlot(std::deque<std::optional<T>>& slots,
                                    std::vector<std::uint32_t>& free) {
    if (free.empty()) {
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }
    std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

Tween& TweenSystem::tween(Object& owner, TweenTarget target, float seconds) {
    std::uint32_t slot = takeSlot(tweens_, freeTweens_);
    Tween& t = tweens_[slot].emplace(TweenSlotKey{}, owner, std::move(target), seconds);
    enlist(t, slot, false);
    return t;
}

Sequence& TweenSystem::sequence(Object& owner) {
    std::uint32_t slot = takeSlot(sequences_, freeSequences_);
    Sequence& s = sequences_[slot].emplace(TweenSlotKey{}, owner);
    enlist(s, slot, true);
    return s;
}

// The sequence flag tells sweep which pool the slot number belongs to, since both pools count from
// 0.
void TweenSystem::enlist(TweenCore& item, std::uint32_t slot, bool sequence) {
    item.slot_ = slot;
    item.system_ = this;
    entries_.push_back({&item, sequence});
}

void TweenSystem::disown(TweenCore& tween) {
    // The tween was almost always made just before; look from the back.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->item == &tween) {
            // The entry is emptied rather than erased, so a loop running over entries_ keeps its
            // indexes; sweep drops it later.
            it->item = nullptr;
            return;
        }
    }
}

template <class F>
void TweenSystem::guarded(TweenCore& item, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        // Marking the item ended stops further advances and lets sweep free it, while the caller's
        // loop goes on with the next entry.
        item.ended_ = true;
        Log::error(item.describe() + " stopped: " + e.what());
    } catch (...) {
        item.ended_ = true;
        Log::error(item.describe() + " stopped: unknown exception");
    }
}

void TweenSystem::animate(float dt) {
    // Callbacks may append to entries_, which can move its storage, so the loop goes by index up
    // to a count fixed beforehand.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* item = entries_[i].item;
        if (!item || item->ended_) continue;
        if (!item->owner_) {
            item->ended_ = true;  // its owner is gone: no callbacks
            continue;
        }
        guarded(*item, [&] { item->advance(dt); });
    }
    sweep();
}

int TweenSystem::kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    int killed = 0;
    // Tweens made by the callbacks of this kill are not looked at.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* item = entries_[i].item;
        if (!item || !item->isLive() || item->id_ != id) continue;
        // Counted before the step runs, so an item whose callback throws still counts as ended.
        ++killed;
        guarded(*item, [&] { complete ? item->complete() : item->end(false); });
    }
    return killed;
}

int TweenSystem::killAll(bool complete) {
    int killed = 0;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* item = entries_[i].item;
        if (!item || !item->isLive()) continue;
        ++killed;
        guarded(*item, [&] { complete ? item->complete() : item->end(false); });
    }
    return killed;
}

bool TweenSystem::isTweening(std::string_view id) const {
    if (id.empty()) return false;
    for (const Entry& e : entries_) {
        if (e.item && e.item->isLive() && e.item->id_ == id) return true;
    }
    return false;
}

std::size_t TweenSystem::liveCount() const {
    std::size_t live = 0;
    for (const Entry& e : entries_) {
        if (e.item && e.item->isLive()) ++live;
    }
    return live;
}

// Compacts entries_ in place and keeps its order: with A live, B ended and C live, C moves to
// index 1 and kept ends as 2.
void TweenSystem::sweep() {
    std::size_t kept = 0;
    for (const Entry& e : entries_) {
        if (!e.item) continue;
        // isLive also fails when the owner was destroyed during this advance, so such an item goes
        // now, without callbacks.
        if (!e.item->isLive()) {
            std::uint32_t slot = e.item->slot_;
            if (e.sequence) {
                // The children's slots must be freed first, because resetting the sequence
                // destroys children_, the list they are found through.
                for (const Sequence::Child& c : sequences_[slot]->children_) {
                    std::uint32_t child = c.tween->slot_;
                    tweens_[child].reset();
                    freeTweens_.push_back(child);
                }
                sequences_[slot].reset();
                freeSequences_.push_back(slot);
            } else {
                tweens_[slot].reset();
                freeTweens_.push_back(slot);
            }
            continue;
        }
        entries_[kept++] = e;
    }
    entries_.resize(kept);
}

}  // namespace engine
