// HitBoxEffectTrigger: a box of a street block; the player's car hitting it bursts it into
// boards. Its money is paid by the getaway car, once, marked by mIsAddMoney.
#pragma once

#include "race/HitPropTrigger.h"

class HitBoxEffectTrigger : public HitPropTrigger {
  public:
    bool mIsAddMoney = false;  // its money has been paid

  protected:
    void OnPlayerHit() override;
};
