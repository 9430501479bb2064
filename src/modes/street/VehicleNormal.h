// VehicleNormal: a civilian car of the street. It sleeps until the getaway car comes within
// 1.5 times its trigger distance, then drives straight ahead at a capped speed while the street
// runs. Small cars lose control when a car, a police car, the player or a wall hits them; big
// cars only show an impact.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class VehicleNormal : public engine::Component {
  public:
    // The physics layer of a knocked-out car's colliders: it still lands on the road and hits
    // the walls, but no car meets it again (the street sets the layers up), so a getaway car
    // catching up with the wreck it has just thrown is not lifted over it.
    static constexpr int kWreckLayer = 10;

    engine::Ref<engine::RigidBody> mRigidBody;
    float mSpeed = 15.0f;     // speed cap, metres per second
    float mForce = 10000.0f;  // drive force, newtons
    float mTriggerDistance = 100.0f;
    bool mIsTrigger = false;  // woken up
    bool mIsOutofControl = false;
    bool mIsBigVehicle = false;
    bool mIsDead = false;
    engine::Ref<VehicleNormal> mVehicleNormal;
    bool mIsTeachingTrigger = true;  // false: held still
    bool mIsTeachingCar = false;
    engine::Ref<engine::GameObject> mWeightTip;  // shown over cars heavier than the getaway car

    // Knocked out for good: dead, out of control, its colliders on the wreck layer.
    void Wreck();

    // The traffic car on the object or on its nearest ancestor that has one.
    static VehicleNormal* GetVehicleNormal(const engine::GameObject* vehicle);

  protected:
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};
