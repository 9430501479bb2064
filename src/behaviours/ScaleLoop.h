// ScaleLoop: a heartbeat pulse on a target, for ever: out to mScale, back to 1.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ScaleLoop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mTarget;
    float mScale = 0.1f;
    float mTime = 0.2f;  // seconds each way

  protected:
    void start() override;
};
