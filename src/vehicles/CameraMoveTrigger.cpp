// CameraMoveTrigger: the eased move to the viewpoint and the hand-back on leaving.
#include "vehicles/CameraMoveTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "vehicles/CameraControl.h"

namespace {
constexpr float kMoveDelay = 0.1f;  // seconds before the camera sets off
}  // namespace

void CameraMoveTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || !mCameraControl) return;
    CameraControl& camera = *mCameraControl;
    camera.mIsOutControl = true;
    if (mCameraPos) {
        // One move at a time: a volume entered during another's move takes the camera over.
        const std::string id = "CameraMove" + camera.name();
        engine::Tweens::kill(id);
        engine::tweenPosition(camera.transform(), mCameraPos->transform().position(), mMoveTime)
            .setEase(engine::Ease::OutCirc)
            .setDelay(kMoveDelay)
            .setId(id);
    }
    camera.mFollowFact = 0.0f;
    is_update_lookat = camera.mIsUpdateLookat;
    camera.mIsUpdateLookat = true;
}

void CameraMoveTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || !mCameraControl) return;
    mCameraControl->mIsOutControl = false;
    mCameraControl->mIsUpdateLookat = is_update_lookat;
}
