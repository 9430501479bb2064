// The landing of a flight: once the flight has lasted long enough, the first landing surface
// under the car ends it and the car is eased back onto the nearest point of its path.
#include "modes/path/PathPlayerWallTrigger.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSelectPlayer.h"

namespace {
// Samples along the whole path in the coarse pass, and the step of the fine pass, metres.
constexpr int kCoarseSamples = 10;
constexpr float kFineStep = 5.0f;
// Any sample is nearer than this, metres.
constexpr float kFarAway = 100000.0f;
constexpr float kBackOnPathSeconds = 0.3f;
constexpr float kRecoverTailSeconds = 1.0f;
constexpr engine::Vec3 kBodyRacingEuler{0, 0, 90};

float DistanceToPath(const engine::RacePathComponent& path, float distance, engine::Vec3 position) {
    return engine::Vec3::distance(path.pointAtDistance(distance, engine::EndOfPathMode::Loop),
                                  position);
}

// The earliest of the nearest of count samples from, from + step, ...; fallback when none is
// nearer than kFarAway.
float NearestSample(const engine::RacePathComponent& path, engine::Vec3 position, float from,
                    float step, int count, float fallback) {
    float best = fallback;
    float nearest = kFarAway;
    for (int i = 0; i < count; ++i) {
        const float sample = from + static_cast<float>(i) * step;
        const float gap = DistanceToPath(path, sample, position);
        if (gap < nearest) {
            nearest = gap;
            best = sample;
        }
    }
    return best;
}
}  // namespace

// Sample counts come from the steps, not from adding them up, so that rounding adds no sample
// at the end of the path (which would lie next to its start on a loop).
float PathPlayerWallTrigger::NearestPathDistance(const engine::RacePathComponent& path,
                                                 engine::Vec3 position) {
    const float coarseStep = path.length() / static_cast<float>(kCoarseSamples);
    if (!(coarseStep > 0.0f)) return 0.0f;
    const float coarse = NearestSample(path, position, 0.0f, coarseStep, kCoarseSamples, 0.0f);
    const int fineSamples = static_cast<int>(std::ceil(2.0f * coarseStep / kFineStep));
    return NearestSample(path, position, coarse - coarseStep, kFineStep, fineSamples, coarse);
}

void PathPlayerWallTrigger::onTriggerEnter(engine::Collider& other) {
    PathPlayer* car = mPathPlayer.get();
    if (!car || !car->mIsFlyTimeUp || !car->mIsFlying || !other.gameObject().compareTag("Wall"))
        return;
    if (const engine::RacePathComponent* path = car->mRacePath.get()) Land(*car, *path);
}

void PathPlayerWallTrigger::Land(PathPlayer& car, const engine::RacePathComponent& path) {
    PathRace::Show(car.mOilFireBoom, true);
    PathRace::Show(car.mFlyParticleSystem, false);
    if (car.mCarTransform) car.mCarTransform->transform().setLocalEulerAngles(kBodyRacingEuler);
    car.AlterCameraPosition(5.5f, 7.5f, 3);
    invoke("ReCoveryTail", kRecoverTailSeconds, [this] { ReCoveryTail(); });
    if (car.mPathSelectPlayer) car.mPathSelectPlayer->mMoveTargetX = 0;

    const float landing = NearestPathDistance(path, car.transform().position());
    car.mIsFlying = false;
    car.mIsJumping = true;
    engine::Transform& root = car.transform();
    engine::tweenPosition(root, path.pointAtDistance(landing, engine::EndOfPathMode::Loop),
                          kBackOnPathSeconds);
    engine::Ref<PathPlayerWallTrigger> self(this);
    engine::tweenRotation(root, path.rotationAtDistance(landing, car.mEndOfPathMode),
                          kBackOnPathSeconds)
        .onComplete([self] {
            if (self) self->LandFinish();
        });
    car.mDistanceTravelled = landing;
}

void PathPlayerWallTrigger::LandFinish() {
    if (!mPathPlayer) return;
    mPathPlayer->mIsJumping = false;
    RaceRules::Vibrate();
}

void PathPlayerWallTrigger::ReCoveryTail() {
    if (!mPathPlayer) return;
    if (mPathPlayer->mPathCarTyreTail) mPathPlayer->mPathCarTyreTail->mIsCarFly = false;
    PathRace::Show(mPathPlayer->mOilFireBoom, false);
}
