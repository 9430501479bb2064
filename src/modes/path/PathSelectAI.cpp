// PathSelectAI: an opponent's weave near the player at the start, its look-ahead rays and its
// pick of a free lane.
#include "modes/path/PathSelectAI.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Tweens.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
using engine::Vec3;

// Closer to the player than this (in distance along the path) the opponent weaves.
constexpr float kWeaveRange = 5.0f;
constexpr float kWeaveShrinkMin = 0.3f;
constexpr float kWeaveShrinkMax = 0.8f;
// The weave starts only when the opponent is about as high as the player's body.
constexpr float kWeaveHeightMatch = 0.3f;
constexpr float kWeaveCentre = 0.5f;
constexpr float kLookAhead = 3.0f;  // metres
constexpr float kLaneLookAhead = 5.0f;
constexpr float kLaneRayHeight = 0.1f;
constexpr int kLaneSteps = 5;  // the limits are cut into this many steps
// The last candidate may overshoot the upper limit by float rounding; it still counts.
constexpr float kLaneSlack = 0.1f;

bool RayBlocked(engine::PhysicsWorld& physics, Vec3 origin, Vec3 direction, float length,
                std::uint32_t mask) {
    return physics.raycast(origin, direction, length, mask).has_value();
}

// The lane offsets an opponent tries, lowest first: the limits and four steps between.
std::vector<float> CandidateLanes(engine::Vec2 limits) {
    std::vector<float> lanes;
    const float step = (limits.y - limits.x) / kLaneSteps;
    for (int i = 0; limits.x + i * step < limits.y + kLaneSlack; ++i) {
        lanes.push_back(limits.x + i * step);
        if (step <= 0.0f) break;  // equal limits give one lane, not an endless list
    }
    return lanes;
}
}  // namespace

void PathSelectAI::update() {
    if (!PathRace::IsGameStart() || !mPathPlayer || mPathPlayer->mIsOutofControl) return;
    // Opponents steer from the start camera cue to the finish.
    if (!PathRace::StartCueFired() || PathRace::IsFinished()) return;
    const PathPlayer* player = mPathPlayer->PlayerCar();
    if (!player || !mPathPlayer->mCarTransform) return;

    const float gap = std::fabs(mPathPlayer->mDistanceTravelled - player->mDistanceTravelled);
    if (gap < kWeaveRange && !mIsInDistance) {
        Weave(*player);
        return;
    }
    mIsInDistance = true;
    // While a pick is still moving the car, whatever the rays met would pick nothing.
    if (mIsPickingPath) return;
    const Vec3 forward = transform().forward();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    const auto blocked = [&](const engine::Ref<engine::GameObject>& point) {
        return point &&
               RayBlocked(physics, point->transform().position(), forward, kLookAhead, mLayerMask);
    };
    if (blocked(mLeftCheckPoint) || blocked(mRightCheckPoint)) PickAPath();
}

// Near the player at the start the opponent sways from side to side around the player's
// height, each sway smaller than the last.
void PathSelectAI::Weave(const PathPlayer& player) {
    flag = -(flag * engine::Random::range(kWeaveShrinkMin, kWeaveShrinkMax));
    if (!player.mRigidbody) return;
    engine::Transform& body = mPathPlayer->mCarTransform->transform();
    const float a = body.localPosition().y;
    const float height = player.mRigidbody->transform().position().y;
    if (std::fabs(a - height) >= kWeaveHeightMatch) return;
    const float goal = (height > -kWeaveCentre && height < kWeaveCentre) ? height + flag : -height;
    const float end = engine::lerp(a, goal, engine::Time::deltaTime());
    engine::tweenLocalPosition(body, engine::Axis::Y, end, std::fabs(a - end) / mSpeedX);
}

void PathSelectAI::PickAPath() {
    if (mIsPickingPath || !mPathPlayer || !mPathPlayer->mCarTransform) return;
    mIsPickingPath = true;

    const Vec3 origin = transform().position();
    const Vec3 forward = transform().forward();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    std::vector<float> free;
    for (float x : CandidateLanes(mPathPlayer->mMoveLimitX)) {
        // A lane ray may start inside the car's own body; a ray cast from inside a box does not
        // meet that box.
        if (!RayBlocked(physics, origin + Vec3{x, kLaneRayHeight, 0}, forward, kLaneLookAhead,
                        mLayerMask))
            free.push_back(x);
    }
    if (free.empty()) {
        mIsPickingPath = false;
        return;
    }
    const float lane = free[engine::Random::range(0, static_cast<int>(free.size()))];
    engine::Transform& body = mPathPlayer->mCarTransform->transform();
    const float seconds = std::fabs(body.localPosition().y - lane) / mSpeedX;
    engine::tweenLocalPosition(body, engine::Axis::Y, lane, seconds)
        .setId("MoveHorizontal" + mPathPlayer->mCarName)
        .onKill([self = engine::Ref<PathSelectAI>(this)] {
            if (self) self->mIsPickingPath = false;
        });
}
