// An opponent's knock-out by the player (a kill and a blast) or by a traffic car.
#include "modes/track/TrackPlayerOtherCollider.h"

#include "engine/core/GameObject.h"
#include "engine/paths/WaypointMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackPlayer.h"
#include "modes/track/TrackPlayerOther.h"
#include "modes/track/TrackRaceRules.h"

namespace {
constexpr engine::Vec3 kBlastOffset{2.0f, -2.0f, 0.0f};

// The mover is paused, where a traffic car's is stopped, because an opponent comes back: during a
// race Reborn() sends it to a waypoint near the player. The body stays released until
// RestoreBody() holds it again.
void KnockOut(TrackPlayerOther& car) {
    if (car.mTrackPath) car.mTrackPath->pause();
    if (car.mRigidbody) TrackRace::Release(*car.mRigidbody);
}
}  // namespace

// Opponents carry the NormalCar tag too, so two that touch each take the second branch in their
// own collider: both are knocked out, with no blast and no kill counted here. Other tags do
// nothing.
void TrackPlayerOtherCollider::onCollisionEnter(const engine::Collision& collision) {
    TrackPlayerOther* car = mTrackPlayerOther.get();
    if (!car || !collision.collider) return;
    const engine::Collider& other = *collision.collider;
    const engine::GameObject& hit = other.gameObject();
    if (hit.compareTag("Player")) {
        KnockOut(*car);
        if (TrackPlayer* player = TrackRace::PlayerOf(other)) ++player->mPlayerKillNumber;
        // Besides scheduling the return, this ends the lane-change tween, which would otherwise go
        // on writing the body's local x while the blast throws it.
        car->IAmDead();
        if (car->mRigidbody)
            TrackRace::Blast(*car->mRigidbody, kPlayerHitForce, kBlastOffset, kHitRadius);
    } else if (hit.compareTag("NormalCar")) {
        KnockOut(*car);
        car->IAmDead();
    }
}
