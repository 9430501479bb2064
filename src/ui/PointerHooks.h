// PointerHooks: a steering component's three listeners on a pointer area (down, up and drag),
// added once it starts and taken off the same area when it goes.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class PointerEvents;
struct PointerData;
}  // namespace engine

class PointerHooks {
  public:
    using Listener = std::function<void(const engine::PointerData&)>;

    // Nothing without an area.
    void listen(engine::PointerEvents* area, Listener down, Listener up, Listener drag);
    // Off the area listened to, when it is still there.
    void release();

  private:
    std::array<int, 3> mListeners{};
    engine::Ref<engine::PointerEvents> mListenedArea;
};
