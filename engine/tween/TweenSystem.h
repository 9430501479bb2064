// TweenSystem: the world's service that owns every tween and sequence and advances them once a
// frame on scaled game time, after delayed calls and coroutines and before the after-update
// steps. Game code reaches it through the functions of Tweens.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public EngineService {
  public:
    // The current world's system, added on first use.
    static TweenSystem& current();

    // A new tween or sequence. It starts advancing at the next advance of the system; one made
    // during an advance (in a callback) waits for the following one. The reference stays good
    // until the end of that advance: keep an identifier, not the reference.
    Tween& tween(Object& owner, TweenTarget target, float seconds);
    Sequence& sequence(Object& owner);

    // Advances every live tween and sequence (not those played by a sequence) in the order
    // they were made, so where two tweens set one value the newer one's value stands.
    void animate(float dt) override;

    // Ends the live tweens and sequences with this identifier; with complete, each first jumps
    // to its end values and runs its completion callback. Tweens inside a sequence are not
    // looked at. An empty identifier matches nothing. Returns how many ended.
    int kill(std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(std::string_view id) const;
    // Live tweens and sequences advanced by the system.
    std::size_t liveCount() const;

  private:
    friend class Sequence;

    struct Entry {
        TweenCore* item;  // nullptr once a sequence has taken the tween over
        bool sequence;
    };

    template <class T>
    static std::uint32_t takeSlot(std::deque<std::optional<T>>& slots,
                                  std::vector<std::uint32_t>& free);
    void enlist(TweenCore& item, std::uint32_t slot, bool sequence);
    // The tween is now played by a sequence: it leaves the system's list.
    void disown(TweenCore& tween);
    template <class F>
    void guarded(TweenCore& item, F&& step);
    // Frees the slots of ended items; runs at the end of each advance only, which keeps every
    // reference handed out since the last advance good.
    void sweep();

    std::deque<std::optional<Tween>> tweens_;
    std::deque<std::optional<Sequence>> sequences_;
    std::vector<std::uint32_t> freeTweens_;
    std::vector<std::uint32_t> freeSequences_;
    std::vector<Entry> entries_;
};

}  // namespace engine
