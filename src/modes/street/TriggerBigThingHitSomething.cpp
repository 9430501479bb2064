// What a big thing does to the police and the traffic it reaches.
#include "modes/street/TriggerBigThingHitSomething.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/VehicleNormal.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"

namespace {
// Sorts what enters the volume by tag: a police car goes through Wreck, a traffic car is thrown by
// an explosion and marked dead, and an object with another tag is left alone. Both paths release
// the body's constraints so that it can tumble, and both show the impact at the volume's own
// position, not at the car's.
void Wreck(PoliceVehicle* police, engine::Vec3 at) {
    if (!police) return;
    if (police->mRigidBody) police->mRigidBody->setConstraints(engine::FreezeNone);
    police->IAmDead(police->transform().position());
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBigThing(at, 2);
}
}  // namespace

void TriggerBigThingHitSomething::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& hit = other.gameObject();
    const engine::Vec3 here = transform().position();
    if (hit.compareTag("Police")) {
        // Wreck returns at once on null, so both police classes can be tried without first asking
        // which one the collider belongs to.
        Wreck(hit.getComponentInParent<VehiclePolice>(), here);
        Wreck(hit.getComponentInParent<VehiclePolice2>(), here);
        return;
    }
    if (!hit.compareTag("NormalCar")) return;
    VehicleNormal* traffic = VehicleNormal::GetVehicleNormal(&hit);
    const HitEffectConfig* tuning = HitEffectConfig::mInstance;
    const engine::Vec3 offset =
        tuning ? HitEffectConfig::RandomOffset(tuning->mVehiclePoint1, tuning->mVehiclePoint2)
               : engine::Vec3{};
    // Comes before the null check, so the impact shows even when no traffic car or body is found.
    if (HitEffectManager::mInstance) HitEffectManager::mInstance->HitBigThing(here, 1);
    if (!traffic || !traffic->mRigidBody) return;
    traffic->mRigidBody->setConstraints(engine::FreezeNone);
    if (tuning)
        traffic->mRigidBody->addExplosionForce(tuning->mVehicleFroce, here + offset,
                                               tuning->mVehicleRadius,
                                               tuning->mVehicleUpwardsModifier);
    // Needs a body but no tuning: without tuning the car is not thrown, yet still ends up dead.
    traffic->Wreck();
}
