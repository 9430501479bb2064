// The fail screen: its revive countdown, the revive video request and the revive itself.
#include "ui/PathPlayerFail.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "modes/path/Cam_Follow.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSelectPlayer.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
// Fixed ids let a new countdown or revive kill the one still running.
constexpr const char* kCountdownId = "PathPlayerFail_mIsTime";
constexpr const char* kReviveId = "RelifeProcess";
constexpr float kReviveStepSeconds = 0.1f;
constexpr engine::Vec3 kBodyRacingEuler{0, 0, 90};

// Returns null when the interface or its in-race panel is absent; callers check for that.
GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

// The crashed car stops tumbling and stands upright on its path line again.
void Straighten(PathPlayer& car) {
    if (car.mRigidbody) {
        car.mRigidbody->setKinematic(true);
        car.mRigidbody->setConstraints(engine::FreezeAll);
    }
    car.mIsDeath = false;
    car.mIsOutofControl = false;
    car.mIsFlying = false;
    // A crash during a launch kills the launch before it lands; the car would never move again.
    car.mIsJumping = false;
    // Physics takes the body back only after the crash flags are cleared. The FreezeAll
    // constraints set above are not lifted here.
    if (car.mRigidbody) car.mRigidbody->setKinematic(false);
    car.mIsFlyTimeUp = false;
    // Only the body's local pose is reset; the car's own transform keeps its place in the world.
    if (car.mCarTransform) {
        car.mCarTransform->transform().setLocalEulerAngles(kBodyRacingEuler);
        car.mCarTransform->transform().setLocalPosition(engine::Vec3::zero());
    }
    if (car.mPathSelectPlayer) {
        // Both targets return to 0 together, so no sideways target from before the crash is left
        // over.
        car.mPathSelectPlayer->mMoveTargetX = 0;
        car.mPathSelectPlayer->mMoveLastTargerX = 0;
    }
}
}  // namespace

void PathPlayerFail::PlayerHaveFaid() {
    gameObject().setActive(true);
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("ReLife");
    ShowButton(mOpenVideoButton, true);
    // Without this, a countdown left from an earlier crash could hide the button in the middle of
    // the new offer.
    engine::Tweens::kill(kCountdownId);
    engine::Sequence& countdown = engine::sequence(*this).setId(kCountdownId);
    if (engine::Image* fill = mProgressBarImage.get()) {
        fill->setFillAmount(1);
        // The tween holds its own reference and tests it on each step, since the image may be
        // destroyed while the countdown runs.
        engine::Ref<engine::Image> image = mProgressBarImage;
        countdown.append(engine::tweenFloat(*this, 1, 0, kReviveOfferSeconds, [image](float v) {
                             if (image) image->setFillAmount(v);
                         }).setEase(engine::Ease::Linear));
    } else {
        // With no bar to animate, a plain wait keeps the offer just as long.
        countdown.appendInterval(kReviveOfferSeconds);
    }
    // The button goes 5.0 + 0.1 = 5.1 seconds after the screen opens. Only the button is hidden;
    // the screen itself stays.
    countdown.appendInterval(kHideButtonSeconds).appendCallback([this] {
        ShowButton(mOpenVideoButton, false);
    });
}

// Only asks for the video. The revive happens when MainUI::VideoSuccess calls
// PlayRelifeVideoSuccess, provided mWhichVideo is ReLife by then.
void PathPlayerFail::OnClickRelife() {
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->SingleEvent("ReLife_video_open");
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::ReLife);
}

// The car keeps the distance, kills and score it had when it crashed; the opponents keep their
// names, as the countdown that follows a revive names nobody.
void PathPlayerFail::PlayRelifeVideoSuccess([[maybe_unused]] const std::string& msg) {
    PathPlayer* player = PathRace::PlayerCar();
    HomePanel* home = PathRace::Home();
    // Checked before anything changes, so a missing car or home panel leaves the fail screen as it
    // was.
    if (!player || !home) return;
    home->OnSetTrigger("HidePanel");
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("ShowPanel");
    Straighten(*player);
    home->mIsClick = true;
    home->mIsRelife = true;
    PathRace::Show(player->mOilFireBoom, false);
    gameObject().setActive(false);

    // The steps below run later, so they hold a reference they can test in case the car is
    // destroyed in the meantime.
    engine::Ref<PathPlayer> car = player;
    engine::Tweens::kill(kReviveId);
    engine::sequence(*this)
        .setId(kReviveId)
        .appendCallback([car] {
            // The car is placed first; the camera follows 0.1 seconds later and reads the position
            // the car has at that moment.
            if (car) car->UpdateStartPositon();
        })
        .appendInterval(kReviveStepSeconds)
        .appendCallback([car] {
            // Looked up when the step runs, not when the sequence is built, so a race manager that
            // has gone by then is simply skipped.
            const PathCarManager* manager = PathCarManager::mInstance;
            if (car && manager && manager->mMainCamera)
                manager->mMainCamera->transform().setPosition(car->transform().position());
        })
        .appendInterval(kReviveStepSeconds);
}
