// HitEffectManager: the hit effects the races show where cars meet. For now the money burst of
// a knock-out; the pooled impact effects and burning wrecks join it with the street chase.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class HitEffectManager : public engine::Component {
  public:
    static HitEffectManager* mInstance;

    HitEffectManager();
    ~HitEffectManager() override;

    // A burst of count coins flying up from a world position.
    void HitMoney(engine::Vec3 position, int count);
};
