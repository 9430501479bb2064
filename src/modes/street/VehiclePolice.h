// VehiclePolice: a chase police car. Dispatched 20 m behind the getaway car at 1.3 times its
// speed limit, it rams the getaway car sideways when it draws level (exploding as it does, and
// slowing the getaway car the more the higher its tier), spins out once it gets ahead, and
// leaves play when it falls 50 m behind.
#pragma once

#include "engine/core/Ref.h"
#include "modes/street/PoliceVehicle.h"

class PoliceSideToHitPlayer;

class VehiclePolice : public PoliceVehicle {
  public:
    static constexpr float kSideRamSplit = 1.0f;   // the sideways speed a first side ram trades
    static constexpr float kSideHoldSplit = 1.5f;  // and one while the sides stay together
    static constexpr int kSideHoldChance = 10;     // in a hundred frames of contact

    engine::Ref<PoliceSideToHitPlayer> mPoliceSideToHitPlayer;

    VehiclePolice() : PoliceVehicle(1.0f) {}

    void PoliceBreak();
    // Both sides trade sideways speed: the car is sent against its own drift, the other body
    // the opposite way.
    void checkSideCollision(const engine::Collision& collision, float vel_split);
    // How much a side ram of this tier lowers the getaway car's speed limit.
    static float SideRamSlowDown(int level);

  protected:
    engine::Vec3 PlayEulerAngles() const override { return {}; }
    void OnUse() override;
    bool OnPlayerContact(const engine::Collision& collision, float angle,
                         PlayerVehicles& player) override;
    bool ReportsHits() const override { return true; }
    void onCollisionStay(const engine::Collision& collision) override;
};
