// HitHydrantTrigger: a fire hydrant; the player's car hitting it opens a water jet on the spot.
#pragma once

#include "race/HitPropTrigger.h"

class HitHydrantTrigger : public HitPropTrigger {
  protected:
    void OnPlayerHit() override;
};
