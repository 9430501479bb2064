// FreeRotXTrigger: a volume (a ramp, a jump) where the force-driven car may pitch: its body keeps
// only the turns about y and z frozen.
#pragma once

#include "engine/core/Component.h"

class FreeRotXTrigger : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
