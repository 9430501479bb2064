// GameStartTrigger: holding car and camera on their marks, and the two start buttons.
#include "vehicles/GameStartTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CameraControl.h"
#include "vehicles/CarControllerForce.h"

void GameStartTrigger::start() {
    if (mCarControllerForce) mCarControllerForce->mIsOutofControl = true;
    if (mCameraControl) mCameraControl->mIsOutControl = true;
}

// The car is placed on its mark each frame and keeps no speed there, so that it sets off from
// rest however long it was held.
void GameStartTrigger::update() {
    if (mCarControllerForce && mStartPath) {
        const engine::Transform& mark = mStartPath->transform();
        mCarControllerForce->transform().setPositionAndRotation(mark.position(), mark.rotation());
        if (engine::RigidBody* body = mCarControllerForce->mRigidBody.get()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
    if (mCameraControl && mCameraPosition)
        mCameraControl->transform().setPosition(mCameraPosition->transform().position());
}

void GameStartTrigger::OnClickPathStart() {
    if (mAnimator) mAnimator->setTrigger("StartGame");
}

void GameStartTrigger::OnClickRaceStart() {
    if (mCarControllerForce) mCarControllerForce->mIsOutofControl = false;
    if (mCameraControl) {
        mCameraControl->mFollowFact = 0.0f;
        mCameraControl->mIsOutControl = false;
    }
    engine::destroy(this);
}
