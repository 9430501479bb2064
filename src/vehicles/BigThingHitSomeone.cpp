// The big thing's wrecking volume for the force car and the scene police.
#include "vehicles/BigThingHitSomeone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/PoliceCar.h"

namespace {
constexpr float kRadius = 10.0f;
// The player's car is lifted from just below the volume, the police car from below and to the
// left, so it flies off to the right.
constexpr float kCarForce = 500000.0f;
constexpr engine::Vec3 kCarCentre{0.0f, 1.0f, 0.0f};
constexpr float kCarUpwards = 10000.0f;
constexpr float kPoliceForce = 1000000.0f;
constexpr engine::Vec3 kPoliceCentre{5.0f, 1.0f, 0.0f};
constexpr float kPoliceUpwards = 20000.0f;
}  // namespace

void BigThingHitSomeone::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (!object.compareTag("Player") && !object.compareTag("Police")) return;
    const engine::Vec3 at = transform().position();
    CarControllerForce* car = object.getComponentInParent<CarControllerForce>();
    if (car && !car->mIsOutofControl) {
        car->OutOfContorl();
        if (car->mRigidBody)
            car->mRigidBody->addExplosionForce(kCarForce, at - kCarCentre, kRadius, kCarUpwards);
    }
    PoliceCar* police = object.getComponentInParent<PoliceCar>();
    if (police && !police->mIsOutofControl) {
        police->OutOfContorl();
        if (police->mRigidBody)
            police->mRigidBody->addExplosionForce(kPoliceForce, at - kPoliceCentre, kRadius,
                                                  kPoliceUpwards);
    }
}
