// TriggerPoliceCreateBlock: a volume across a block's street; the getaway car driving through
// it calls in a road-block police car ahead.
#pragma once

#include "engine/core/Component.h"

class TriggerPoliceCreateBlock : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
