// DonotDestory: keeps its object (with the whole tree it belongs to) alive across scene loads.
#pragma once

#include "engine/core/Component.h"

class DonotDestory : public engine::Component {
  protected:
    void awake() override;
};
