// Slide steering: the finger's screen x against the getaway car's, turned into a sideways push.
#include "ui/GamingSlideOperation.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "race/CurrentRace.h"

void GamingSlideOperation::start() {
    // The three callbacks capture this component, which is why onDestroy releases the hooks: none
    // may be called once the component is gone.
    mHooks.listen(
        mTigger.get(), [this](const engine::PointerData& d) { OnPointDown(d); },
        [this](const engine::PointerData& d) { OnPointUp(d); },
        [this](const engine::PointerData& d) { OnPointDrag(d); });
}

void GamingSlideOperation::onDestroy() {
    mHooks.release();
}

void GamingSlideOperation::OnPointDown(const engine::PointerData& data) {
    if (CurrentRace* race = CurrentRace::Get()) race->OnReleaseBreak();
    UpatePositionz(data.position);
}

void GamingSlideOperation::OnPointUp(const engine::PointerData& data) {
    if (CurrentRace* race = CurrentRace::Get()) race->OnPushBreak();
    UpatePositionz(data.position);
}

void GamingSlideOperation::OnPointDrag(const engine::PointerData& data) {
    UpatePositionz(data.position);
    // Only a drag moves this object along with the finger; a touch or a lift just records the
    // target that update steers toward.
    transform().setPosition(mTargetPosition);
}

void GamingSlideOperation::UpatePositionz(engine::Vec2 p) {
    mTargetPosition = {p.x, p.y, 0};
}

void GamingSlideOperation::update() {
    CurrentRace* race = CurrentRace::Get();
    const std::optional<GetawayCarState> car = race ? race->GetawayCar() : std::nullopt;
    // While the car brakes, is dead or is not under control, nothing is pushed or stopped here,
    // and its body keeps the motion it has.
    if (!car || car->mIsBreakPush || car->mIsDead || !car->mIsControling) return;
    engine::RigidBody* body = race->GetawayCarBody();
    const engine::Camera* camera = engine::Camera::main();
    if (!body || !camera) return;
    // The car's world position is projected to the screen first, since the target and kDeadZone
    // are both in pixels.
    const float d = camera->worldToScreenPoint(car->mPosition).x;
    const float t = mTargetPosition.x;
    // With the finger at 300, a car at 315 is pushed toward negative x and one at 285 toward
    // positive x; from 290 to 310, both included, it counts as arrived.
    if (d > t + kDeadZone) {
        body->addForce({-car->mSideForce, 0, 0});
    } else if (d < t - kDeadZone) {
        body->addForce({car->mSideForce, 0, 0});
    } else {
        // Only the forward speed is kept. Without this stop the speed gained from the pushes would
        // carry the car on past the finger.
        body->setVelocity({0, 0, body->velocity().z});
    }
}
