// ClickGate: the walk from a click's target up through its parents.
#include "engine/ui/ClickGate.h"

#include "engine/core/GameObject.h"

namespace engine {

bool ClickGate::clicksAllowed(const GameObject& target) {
    for (const Transform* t = &target.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            const auto* gate = dynamic_cast<const ClickGate*>(c.get());
            if (gate && gate->enabled() && !gate->allowsClicks()) return false;
        }
    }
    return true;
}

}  // namespace engine
