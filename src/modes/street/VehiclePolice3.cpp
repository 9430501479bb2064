// The police ambush: its trigger, the carried car and the hand-over.
#include "modes/street/VehiclePolice3.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/PoliceManager.h"
#include "modes/street/PoliceSideToHitPlayer.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehiclePolice.h"
#include "ui/PlayerManager.h"

void VehiclePolice3::update() {
    PlayerVehicles* player =
        StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
    if (!PlayerManager::mInstance || !player) return;
    // A car knocked out on the way is no longer carried: it is left to the street, and to its
    // own way back to the pool.
    if (mPoliceCar && mPoliceCar->mIsOutofControl) {
        if (mAnimator) mAnimator->setEnabled(false);
        Release();
        mPoliceCar = nullptr;
    }
    if (!mIsTrigger) {
        if (transform().position().z - player->transform().position().z > mDistance) return;
        mIsTrigger = true;
        VehiclePolice* car =
            PoliceManager::mInstance ? PoliceManager::mInstance->TryToCreatPolice3() : nullptr;
        if (!car) return;
        mPoliceCar = car;
        if (mAnimator) mAnimator->setEnabled(true);
        car->UsePoliceVehicle();
        car->transform().setLocalPosition({});
        car->setEnabled(false);
        if (car->mPoliceSideToHitPlayer) car->mPoliceSideToHitPlayer->setEnabled(false);
    }
    if (mPoliceCar && mMovePoint)
        mPoliceCar->transform().setPositionAndRotation(mMovePoint->transform().position(),
                                                       mMovePoint->transform().rotation());
}

void VehiclePolice3::onAnimationEvent(std::string_view name) {
    if (name == "OnAnimationFinish") OnAnimationFinish();
}

void VehiclePolice3::OnAnimationFinish() {
    if (mAnimator) mAnimator->setEnabled(false);
    Release();
    for (const engine::Ref<engine::GameObject>& o : mActiveList) {
        if (o) o->setActive(true);
    }
    mPoliceCar = nullptr;
    engine::destroy(&gameObject());
}

void VehiclePolice3::Release() {
    if (!mPoliceCar) return;
    mPoliceCar->setEnabled(true);
    if (mPoliceCar->mPoliceSideToHitPlayer) mPoliceCar->mPoliceSideToHitPlayer->setEnabled(true);
}

// The block going with the ambush half played must not keep the car it carried out of the
// chase and out of the pool.
void VehiclePolice3::onDestroy() {
    Release();
}
