// ResetTeachingTriger: a volume that re-arms a numbered street volume, so it can fire again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StreeBlockTeachingTrigger;

class ResetTeachingTriger : public engine::Component {
  public:
    engine::Ref<StreeBlockTeachingTrigger> mStreeBlockTeachingTrigger;

  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
