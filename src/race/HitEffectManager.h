// HitEffectManager: the hit effects the races show where cars meet. Impact effects, prop bursts,
// water jets and the coin burst are fixed pools placed in the scene and moved to each hit, so a
// hit creates nothing; only a wreck's fires are made, from templates, as children of the wreck.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

using ParticleList = std::vector<engine::Ref<engine::ParticleSystem>>;

class HitEffectManager : public engine::Component {
  public:
    static HitEffectManager* mInstance;

    ParticleList mHitBigThing;   // impacts of level 1
    int mHitBigThingIndex = 0;   // the element used last
    ParticleList mHitBigThing2;  // impacts of any other level
    int mHitBigThingIndex2 = 2;
    ParticleList mHitBox;       // element 0 is placed, elements 1 and 2 emit
    ParticleList mHitTrashbin;  // element 0 is placed, elements 0 to 3 emit
    ParticleList mHydrant;      // water jets, their objects inactive until first used
    int mCurrentHydrant = 0;    // the next jet
    std::vector<engine::Prefab> mFireTemplateList;
    engine::Ref<engine::ParticleSystem> mHitMoney;  // made by the first HitMoney unless set

    HitEffectManager();
    ~HitEffectManager() override;

    // Plays the next impact effect of the level's pool at a world position: level 1 uses
    // mHitBigThing, any other level mHitBigThing2.
    void HitBigThing(engine::Vec3 position, int level);
    void HitBox(engine::Vec3 position);
    void HitTrashbin(engine::Vec3 position);
    void HitHydrant(engine::Vec3 position);
    // Sets fires from mFireTemplateList on up to number distinct points drawn at random; the
    // fires stay children of the points and go with the wreck.
    void BurnTheCar(const std::vector<engine::Transform*>& fire_points, int number);
    // A burst of count coins flying up from a world position.
    void HitMoney(engine::Vec3 position, int count);
};
