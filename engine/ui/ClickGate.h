// ClickGate: an element that can refuse the clicks meant for it and everything below it, for
// instance a panel while it animates away. A refused press still lands (nothing behind the
// element reacts), it just fires no click. Derive and say when clicks are taken.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ClickGate : public Component {
  public:
    virtual bool allowsClicks() const = 0;

    // Whether every enabled gate on the object and its parents allows clicks.
    static bool clicksAllowed(const GameObject& target);

  protected:
    ClickGate() = default;
};

}  // namespace engine
