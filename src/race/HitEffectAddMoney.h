// HitEffectAddMoney: a money pop-up, "+1,200" rising from a node of the world and fading out.
// The pop-up shows on the first frame after its object is switched on, so a pooled pop-up
// shows again each time it is switched on again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HitEffectAddMoney : public engine::Component {
  public:
    engine::Ref<engine::GameObject> overrideTransform;  // where the text rises; may be absent
    int mMoneyNumber = 0;

    // A floating text "+" and the amount, at overrideTransform when set, else at this node.
    void AddMoneyEffect(int MoneyNumber);

  protected:
    void onEnable() override;
    void update() override;

  private:
    bool pending_ = false;
};
