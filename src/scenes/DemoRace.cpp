// The free drive's race: the start hold, the reset and the counts of what the car lives through.
#include "scenes/DemoRace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/FreeDriveHud.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/CarShield.h"
#include "vehicles/DemoSetting.h"
#include "vehicles/GameStartTrigger.h"

// Runs the free drive as a cycle of hold, release and reset, and reports what happens on the way
// to the display. Being held is not a flag: it is the presence of a GameStartTrigger on this
// object, which HoldAtStart adds, StartRace fires and update consults through Held. The two resets
// share the arena's reset, but ResetGame goes back to the hold while OnClickReset counts itself
// and lets the drive go on. The display's counts come from update, from collisions and from
// OnClickReset.
void DemoRace::awake() {
    CurrentRace::Register(*this);
}

void DemoRace::HoldAtStart() {
    if (mOverlay) mOverlay->setActive(false);
    // Holding twice must not stack a second trigger on the object; the overlay is hidden either
    // way.
    if (getComponent<GameStartTrigger>()) return;
    auto* hold = gameObject().addComponent<GameStartTrigger>();
    hold->mStartPath = mStartMark;
    hold->mCarControllerForce = mCar;
    hold->mCameraPosition = mCameraMark;
    hold->mCameraControl = mCamera;
}

bool DemoRace::Held() const {
    return getComponent<GameStartTrigger>() != nullptr;
}

void DemoRace::StartRace() {
    // With no hold in place this just shows the steering overlay.
    if (GameStartTrigger* hold = getComponent<GameStartTrigger>()) hold->OnClickRaceStart();
    if (mOverlay) mOverlay->setActive(true);
}

void DemoRace::ResetGame() {
    if (mSetting) mSetting->OnClickReset();
    // Cleared so that the next loss of control counts as a new one.
    mWasOutOfControl = false;
    HoldAtStart();
}

void DemoRace::OnClickReset() {
    if (mSetting) mSetting->OnClickReset();
    mWasOutOfControl = false;
    if (mHud) mHud->CountReset();
}

bool DemoRace::GetCar(int index, RaceCar& car) const {
    // The force car is the one entry, at index 0; on false the caller's car is left untouched.
    if (index != 0 || !mCar) return false;
    const engine::Vec3 at = mCar->transform().position();
    // Measured along z from the start position, so it turns negative behind the start; the lane is
    // the plain world x.
    car.mDistanceTravelled = at.z - DemoSetting::kStartPosition.z;
    car.mLane = at.x;
    car.mIsOutofControl = mCar->mIsOutofControl;
    car.mIsDeath = false;
    car.mIsInAir = false;
    return true;
}

std::optional<engine::Vec2> DemoRace::LaneBand() const {
    return std::nullopt;
}

// A shield that plays again has its count set back; control lost while driving (not while held
// at the start) counts once until the next reset.
void DemoRace::update() {
    CarControllerForce* car = mCar.get();
    if (!car || !mHud) return;
    if (const CarShield* shield = car->mCarShield.get()) {
        // A rise since the last frame means the shield started over. The starting value is the
        // largest float, so the first frame cannot count as a flash.
        if (shield->mCount > mShieldCount) mHud->CountShieldFlash();
        mShieldCount = shield->mCount;
    }
    // While held this stays false, so control still lost at the release counts on the first free
    // frame.
    const bool out = car->mIsOutofControl && !Held();
    // Counts the change, not the state: three frames out of control in a row add one.
    if (out && !mWasOutOfControl) mHud->CountLostControl();
    mWasOutOfControl = out;
}

void DemoRace::onCollisionEnter(const engine::Collision& collision) {
    // A collision may come without an object, which has no tag to compare.
    if (!mHud || !collision.gameObject) return;
    if (collision.gameObject->compareTag("Police")) mHud->CountPoliceHit();
    if (collision.gameObject->compareTag("BigThing")) mHud->CountBigThingHit();
}
