// A traffic car's knock-out: the first qualifying contact, its kill credit and the blast.
#include "modes/track/TrackNormalCarCollider.h"

#include "engine/core/GameObject.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackNormalCar.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackPlayerOtherCollider.h"
#include "modes/track/TrackRaceRules.h"
#include "modes/track/TrackRotationDetector.h"

namespace {
constexpr engine::Vec3 kBlastOffset{1.0f, -2.0f, 0.0f};

// The tag alone does not tell an opponent from traffic, so the opponent's collider component
// decides. A police car matches neither branch: its hit still wrecks the car but credits no one.
void CreditKill(const engine::Collider& other) {
    const engine::GameObject& hit = other.gameObject();
    if (hit.compareTag("Player")) {
        if (TrackPlayer* player = TrackRace::PlayerOf(other)) ++player->mPlayerKillNumber;
    } else if (hit.compareTag("NormalCar")) {
        // Another traffic car is tagged the same and carries no opponent's rule: no one's kill.
        const auto* rule = hit.getComponent<TrackPlayerOtherCollider>();
        if (rule && rule->mTrackPlayerOther) ++rule->mTrackPlayerOther->mOtherCarKillNumber;
    }
}
}  // namespace

// Handles this car's side of a contact only. The state of the other car is not looked at, so a
// traffic car that is already a wreck still knocks out the one it touches.
void TrackNormalCarCollider::onCollisionEnter(const engine::Collision& collision) {
    TrackNormalCar* car = mTrackNormalCar.get();
    if (!car || car->mIsDead || !collision.collider) return;
    const engine::Collider& other = *collision.collider;
    const engine::GameObject& hit = other.gameObject();
    // A contact with any other tag returns before the flag is set, so it does not use up the one
    // knock-out.
    if (!hit.compareTag("Player") && !hit.compareTag("NormalCar") && !hit.compareTag("Police"))
        return;
    // Set before the credit and the blast; later contacts then return at the first check, and one
    // wreck gives at most one kill.
    car->mIsDead = true;
    CreditKill(other);
    // The mover stops before the body is released and pushed, so the path no longer drives the car
    // when the blast throws it.
    if (car->mTrackPath) car->mTrackPath->stop();
    if (engine::RigidBody* body = car->mRigidbody.get()) {
        TrackRace::Release(*body);
        TrackRace::Blast(*body, kHitForce, kBlastOffset, kHitRadius);
    }
    if (mTrackRotationDetector) mTrackRotationDetector->setEnabled(false);
}
