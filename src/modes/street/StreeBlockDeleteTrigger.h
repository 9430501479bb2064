// StreeBlockDeleteTrigger: a volume in a block past which the oldest block may go.
#pragma once

#include "engine/core/Component.h"

class StreeBlockDeleteTrigger : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
