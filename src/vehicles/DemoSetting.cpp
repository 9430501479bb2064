// The vehicle demo's reset.
#include "vehicles/DemoSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "vehicles/CarControllerForce.h"

// Resets the car first, with its control, pose, motion, fires and trails, and then swaps the
// scenery copy for a new one. An empty reference skips just its own part, so the scenery is
// rebuilt even without a car.
void DemoSetting::OnClickReset() {
    if (CarControllerForce* car = mCar.get()) {
        car->mIsOutofControl = false;
        car->transform().setPositionAndRotation(kStartPosition, engine::Quat::identity());
        if (engine::RigidBody* body = car->mRigidBody.get()) {
            // FreeRotXTrigger may have left the pitch free, so the full lock is set again.
            body->setConstraints(engine::FreezeRotation);
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        for (const engine::Ref<engine::ParticleSystem>& fire : car->mFireList) {
            if (fire) fire->gameObject().setActive(false);
        }
        // Losing control stopped the trails; a car back on its wheels leaves them again.
        for (const engine::Ref<engine::TrailRenderer>& trail : car->mTrailRenderer) {
            if (!trail) continue;
            // Points from before the jump to the start must go before emission resumes.
            trail->clear();
            trail->emitting = true;
        }
    }
    // PoliceCars destroyed with the old copy hand back the speed limit they took, which is not
    // restored above.
    if (mSceneCreate) world().destroy(mSceneCreate.get());
    mSceneCreate = nullptr;
    if (mSceneTemplate)
        mSceneCreate = mSceneTemplate.instantiate(
            {}, engine::Quat::identity(), mSceneParent ? &mSceneParent->transform() : nullptr);
}

void DemoSetting::ShowRewardVideo(MainUI::WhichVideo) {}

void DemoSetting::ShowInterstitials() {}

void DemoSetting::ShowBanner() {}
