// The first lesson of the street chase: holding the getaway car, the continue presses and the
// hide buttons.
#include "ui/TipsControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/GamingRocker.h"
#include "ui/MainUI.h"

namespace {
// Steps the player through the lesson's two tips and then lets the getaway car go. A continue
// press brakes the car, re-applies its freeze and moves the lesson on by the press count and the
// picture on show; both the last press and the hide button end in ReleaseCar. The race, panel and
// rocker are looked up at each use, and a missing one just skips its step.
GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

GamingRocker* Rocker() {
    GamingPanel* gaming = Gaming();
    return gaming ? gaming->mGamingRocker.get() : nullptr;
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}
}  // namespace

TipsControl* TipsControl::mInstance = nullptr;

TipsControl::TipsControl() {
    mInstance = this;
}

TipsControl::~TipsControl() {
    // Clears the pointer only if it is still this one, so a newer instance that has registered
    // itself stays reachable.
    if (mInstance == this) mInstance = nullptr;
}

void TipsControl::ConstrainCar() {
    CurrentRace* race = CurrentRace::Get();
    engine::RigidBody* body = race ? race->GetawayCarBody() : nullptr;
    if (!body) return;
    body->setConstraints(mIsTeaching ? engine::FreezeAll : engine::FreezeAllButPositionXZ);
}

void TipsControl::DisplayContinueButton() {
    // Any other mNumber shows no button at all.
    if (mNumber == 0) Show(mFirstContinueButton, true);
    if (mNumber == 1) Show(mSecondContinueButton, true);
    if (mNumber == 2) Show(mThirdContinuButton, true);
}

void TipsControl::OnTurmContinue() {
    mClick += 1;
    // Lets go of the steering and presses the brake on every continue; ReleaseCar later lifts the
    // brake.
    if (GamingRocker* rocker = Rocker()) rocker->OnClickReleaseRocker();
    if (GamingPanel* gaming = Gaming()) gaming->OnPressBreak();
    ConstrainCar();
    // Count and picture must agree. Press 1 finds the left arrow: the right one replaces it, and
    // the button goes away for half a second. Press 2 finds the right arrow: the count returns to
    // 0, the overlay closes and the car is released.
    if (TipShows(mLeftMove) && mClick == 1) {
        if (mTipsImage) mTipsImage->setSprite(mRightMove);
        Show(mFirstContinueButton, false);
        if (mTipsAnimator) mTipsAnimator->setTrigger("ShowLeft");
        invoke("DisplayContinueButton", kContinueDelay, [this] { DisplayContinueButton(); });
    } else if (TipShows(mRightMove) && mClick == 2) {
        mClick = 0;
        Show(mFirstContinueButton, false);
        ShowTip(0, false);
        ReleaseCar();
    }
}

// The overlay of lesson n is element n - 1, as the lesson volume shows it.
void TipsControl::OnClickHide(int number) {
    // Lesson 1 becomes index 0 here and for the parked car; a number of 0 gives -1, which ShowTip
    // ignores.
    ShowTip(number - 1, false);
    if (CurrentRace* race = CurrentRace::Get()) race->ReleaseTeachingCar(number - 1);
    if (GamingRocker* rocker = Rocker(); rocker && rocker->mGamingRocker)
        rocker->mGamingRocker->gameObject().setActive(true);
    ReleaseCar();
}

void TipsControl::ReleaseCar() {
    if (CurrentRace* race = CurrentRace::Get())
        race->SetGetawayCarMaxSpeed(GamingRocker::kStreetMaxSpeed);
    if (GamingPanel* gaming = Gaming()) gaming->OnRelaseBreak();
    // Must be cleared before ConstrainCar, which reads it: the other way round the car would stay
    // frozen.
    mIsTeaching = false;
    ConstrainCar();
}

bool TipsControl::TipShows(const engine::Sprite& sprite) const {
    // Sprites are matched by texture and by the corners of their area in it, as two pictures may
    // share a texture. An empty sprite matches nothing.
    if (!mTipsImage || !sprite) return false;
    const engine::Sprite& shown = mTipsImage->sprite();
    return shown.texture == sprite.texture && shown.uvMin.x == sprite.uvMin.x &&
           shown.uvMin.y == sprite.uvMin.y && shown.uvMax.x == sprite.uvMax.x &&
           shown.uvMax.y == sprite.uvMax.y;
}

void TipsControl::ShowTip(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(mTeachingTips.size())) return;
    if (const engine::Ref<engine::GameObject>& tip = mTeachingTips[index]) tip->setActive(shown);
}
