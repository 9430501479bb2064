// The steering strip: the finger's screen x as the getaway car's target x, and the release.
#include "ui/GamingRocker.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "race/CurrentRace.h"
#include "ui/GamingPanel.h"
#include "ui/MainUI.h"
#include "ui/TipsControl.h"

namespace {
GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}
}  // namespace

// A finger also holds the primary mouse button, so with fingers down their count decides.
void GamingRocker::OnClickDynamicRocker() {
    const engine::InputSystem& input = engine::InputSystem::current();
    const std::size_t fingers = input.touches().size();
    if (fingers == 1 || (fingers == 0 && input.mouseButton(0))) mIsFiggerPress = true;
}

// Sideways controls are released on both paths, lesson or not, and before the race is looked up,
// so the release reaches the panel even when no race is current.
void GamingRocker::OnClickReleaseRocker() {
    mIsFiggerPress = false;
    GamingPanel* gaming = Gaming();
    if (gaming) {
        gaming->OnReleaseMoveRight();
        gaming->OnReleaseMoveLeft();
    }
    CurrentRace* race = CurrentRace::Get();
    if (!race) return;
    // While a lesson teaches, the car is stopped dead and its top speed set to 0. The early return
    // matters: the lines below would give it back the street speed and let go of the brake.
    if (TipsControl::mInstance && TipsControl::mInstance->mIsTeaching) {
        if (engine::RigidBody* body = race->GetawayCarBody()) body->setVelocity({0, 0, 0});
        race->SetGetawayCarMaxSpeed(0.0f);
        return;
    }
    race->SetGetawayCarMaxSpeed(kStreetMaxSpeed);
    if (gaming) gaming->OnRelaseBreak();
}

void GamingRocker::update() {
    // Runs before the press test, so a new street sets its lane with no finger down; a finger
    // already on the strip overrides that lane in the same frame.
    HoldStartLane();
    if (!mIsFiggerPress) return;
    const float x = engine::InputSystem::current().mousePosition().x;
    // A linear map of the screen width onto [mMinX, mMaxX]. With the default bounds, a finger at
    // half the width gives -31 + 0.5 * 11 = -25.5.
    mMoveDistance = mMinX + x / static_cast<float>(engine::Screen::width()) * (mMaxX - mMinX);
}

void GamingRocker::HoldStartLane() {
    const CurrentRace* race = CurrentRace::Get();
    if (!race || race == mStartTakenFrom) return;
    const std::optional<float> start = race->StreetStartX();
    if (!start) return;
    mMoveDistance = *start;
    // Marked as taken only once a start x was there; until then each frame asks again.
    mStartTakenFrom = race;
}
