// PoliceSideToHitPlayer: the volume along a chase police car's sides. While something is beside
// the car it matches the getaway car's speed limit and pushes toward the getaway car (not while
// the getaway car brakes); a car that gets 10 m ahead, or stays ahead for 3 s, spins out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VehiclePolice;

class PoliceSideToHitPlayer : public engine::Component {
  public:
    static constexpr float kOverPlayerSeconds = 3.0f;

    engine::Ref<VehiclePolice> mPoliceCar;
    float mMaxSpeedBeforeTigger = 0.0f;
    bool mIsSlideToPlayer = false;
    float mOverPlayerTime = 0.0f;  // seconds ahead of the getaway car in a row

    // The car's skid sound, out of control, and a spin about this volume's up direction.
    void PoliceBreak();

  protected:
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
