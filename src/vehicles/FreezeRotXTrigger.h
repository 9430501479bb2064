// FreezeRotXTrigger: a volume past a ramp or a jump that sets the force-driven car upright again
// and keeps it from turning at all (it still moves freely).
#pragma once

#include "engine/core/Component.h"

class FreezeRotXTrigger : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
