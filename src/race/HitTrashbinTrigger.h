// HitTrashbinTrigger: a trash bin; the player's car hitting it scatters its rubbish.
#pragma once

#include "race/HitPropTrigger.h"

class HitTrashbinTrigger : public HitPropTrigger {
  protected:
    void OnPlayerHit() override;
};
