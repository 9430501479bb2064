// PlayerEnterBlock: a second entrance volume of a block that only reports the block entered.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StreeBlock;

class PlayerEnterBlock : public engine::Component {
  public:
    engine::Ref<StreeBlock> mStreeBlock;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
