// PathSelectPlayer: the player's steering on the path and in flight, and the desktop keys.
#include "modes/path/PathSelectPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/tween/Tweens.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"

namespace {
using engine::Vec3;

constexpr const char* kPushMoveId = "PlayerVehiclesPushMove";
constexpr const char* kFlyMoveId = "PlayerVehiclesFlyMove";
// The body's wanted offset is this many metres per unit of steering target.
constexpr float kTargetToOffset = 1.5f;
constexpr float kFollowRate = 20.0f;  // share of the way to the wanted offset per second
// The body leans into a lane change and straightens once it is within this of its lane.
constexpr float kLeanDeadZone = 0.1f;
constexpr float kLeanDegrees = 10.0f;
constexpr float kLeanSeconds = 0.05f;
constexpr float kStraightenSeconds = 0.3f;
// In the air the body wobbles by a few degrees of roll every frame.
constexpr int kWobbleMin = -10;
constexpr int kWobbleMax = 10;  // excluded
constexpr float kWobbleSeconds = 0.2f;
constexpr float kDragToHeading = 50.0f;  // degrees of heading per unit of drag in flight

void SetHeading(engine::Transform& root, float heading) {
    const Vec3 e = root.eulerAngles();
    root.setEulerAngles({e.x, heading, e.z});
}

void SetOffset(engine::Transform& body, float offset) {
    Vec3 p = body.localPosition();
    p.y = offset;
    body.setLocalPosition(p);
}

bool LaunchAllowed(const PathPlayer& car) {
    const float d = car.mDistanceTravelled;
    return car.mRacePath && d > PathSelectPlayer::kLaunchMinDistance && d < car.mRacePath->length();
}

// A, D, W and S on a desktop: steer (or turn in flight) and change the speed factor.
void ReadKeys(PathPlayer& car, engine::Transform& body, float& offset) {
    const float dt = engine::Time::deltaTime();
    const auto steer = [&](float direction) {
        if (car.mIsJumping) return;
        if (car.mIsFlying) {
            engine::Transform& root = car.transform();
            SetHeading(root, root.eulerAngles().y + direction * car.mFlyRotSpeed * dt);
            return;
        }
        offset += direction * dt;
        SetOffset(body, offset);
        const bool past = direction < 0 ? offset < car.mMoveLimitX.x : offset > car.mMoveLimitX.y;
        if (past) car.StartFly();
    };
    if (engine::Input::getKey(engine::Key::A)) steer(-1.0f);
    if (engine::Input::getKey(engine::Key::D)) steer(1.0f);
    if (engine::Input::getKey(engine::Key::W)) car.mSpeedFact += dt;
    if (engine::Input::getKey(engine::Key::S)) car.mSpeedFact -= dt;
}
}  // namespace

void PathSelectPlayer::update() {
    if (!PathRace::IsGameStart() || !mPathPlayer || !mPathPlayer->mCarTransform) return;
    PathPlayer& car = *mPathPlayer;
    engine::Transform& root = car.transform();
    engine::Transform& body = car.mCarTransform->transform();
    float offset = body.localPosition().y;

    if (!car.mIsJumping && car.mIsFlying) {
        engine::Tweens::kill(kPushMoveId);
        engine::Tweens::kill(kFlyMoveId);
        const int wobble = engine::Random::range(kWobbleMin, kWobbleMax);
        engine::tweenLocalRotation(body, Vec3{0, 30, 90.0f + wobble}, kWobbleSeconds)
            .setId(kFlyMoveId);
        // With the finger lifted the car keeps the heading it has.
        if (mIsButtonUp) return;
        SetHeading(root, mPathPlayerPosY + (mFlyMoveTargetX - mFlyStartPositionX) * kDragToHeading);
    } else if (!car.mIsJumping && !SteerOnPath(car, body, offset)) {
        return;
    }
    ReadKeys(car, body, offset);
}

// Follows the drag target inside the road; past the fly point a fast swipe launches the car.
// Returns false when the step ends here: a swipe refused near the start or at the end of the
// path keeps the previous target, so the same held swipe launches once it is allowed.
bool PathSelectPlayer::SteerOnPath(PathPlayer& car, engine::Transform& body, float& offset) {
    const float t = mMoveTargetX;
    const float wanted = kTargetToOffset * t;
    float lean = 0.0f;
    float leanSeconds = kStraightenSeconds;
    if (offset < wanted - kLeanDeadZone) {
        lean = -kLeanDegrees;
        leanSeconds = kLeanSeconds;
    } else if (offset > wanted + kLeanDeadZone) {
        lean = kLeanDegrees;
        leanSeconds = kLeanSeconds;
    }
    engine::Tweens::kill(kPushMoveId);
    engine::tweenLocalRotation(body, Vec3{lean, 0, 90}, leanSeconds).setId(kPushMoveId);

    if (t > car.mFlyPoint.x && t < car.mFlyPoint.y) {
        offset = engine::lerp(offset, wanted, engine::Time::deltaTime() * kFollowRate);
        SetOffset(body, offset);
    } else {
        const float step = t - mMoveLastTargerX;
        const bool swipe =
            (t > 0 && step > kSwipeLaunchStep) || (t < 0 && step < -kSwipeLaunchStep);
        if (swipe) {
            if (!LaunchAllowed(car)) return false;
            RaceRules::Vibrate();
            car.StartFly();
            mFlyStartPositionX = t;
        }
    }
    mMoveLastTargerX = t;
    return true;
}
