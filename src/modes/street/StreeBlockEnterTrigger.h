// StreeBlockEnterTrigger: the volume at a block's entrance; the getaway car entering it tells
// the builder which block it reached.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StreeBlock;

class StreeBlockEnterTrigger : public engine::Component {
  public:
    engine::Ref<StreeBlock> mStreeBlock;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
