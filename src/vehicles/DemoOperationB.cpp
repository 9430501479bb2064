// The force car's slide steering and its desktop keys.
#include "vehicles/DemoOperationB.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "vehicles/CarControllerForce.h"

namespace {
using engine::Input;
using engine::Key;

// Turns pointer events and keys into the car's push and release calls. The pointer handlers store
// the last screen position, and checkSide compares it with the car's projected x. While the brake
// is off, update repeats that check each frame, so a resting finger still steers as the car moves.
// A held steering key ends update early and so goes before the pointer.
bool Held(Key a, Key b) {
    return Input::getKey(a) || Input::getKey(b);
}

bool Pressed(Key a, Key b) {
    return Input::getKeyDown(a) || Input::getKeyDown(b);
}
}  // namespace

void DemoOperationB::start() {
    // Until the first touch the car holds its line.
    PointAtCar();
    // The callbacks capture this, so they must not outlive the component; onDestroy releases the
    // hooks.
    mHooks.listen(
        mTigger.get(), [this](const engine::PointerData& d) { OnPointDown(d); },
        [this](const engine::PointerData& d) { OnPointUp(d); },
        [this](const engine::PointerData& d) { OnPointDrag(d); });
}

void DemoOperationB::onDestroy() {
    mHooks.release();
}

void DemoOperationB::OnPointDown(const engine::PointerData& data) {
    if (mCar) mCar->OnReleaseBreak();
    mPointPos = data.position;
    checkSide();
}

void DemoOperationB::OnPointUp(const engine::PointerData&) {
    if (!mCar) return;
    mCar->OnPushBreak();
    if (mIsMoveSide) mCar->OnReleaseMove();
}

void DemoOperationB::OnPointDrag(const engine::PointerData& data) {
    mPointPos = data.position;
    checkSide();
}

void DemoOperationB::update() {
    if (!mCar) return;
    if (Keys()) return;
    if (!mCar->mIsBreakPush) checkSide();
}

void DemoOperationB::checkSide() {
    if (!mIsMoveSide || !mCar || !mCamera) return;
    const float d = mCamera->worldToScreenPoint(mCar->transform().position()).x;
    engine::Log::info("data:" + engine::formatGeneral(mPointPos.x) +
                      "  screen_pos:" + engine::formatGeneral(d));
    // With the car at x 500, a finger at 530 is 30 pixels off and drives straight; at 540 the
    // difference is no longer below 40 and the car steers right.
    if (std::fabs(mPointPos.x - d) < kDeadZone) {
        mCar->OnReleaseMove();
    } else if (d < mPointPos.x) {
        mCar->OnPushMoveRight();
    } else {
        mCar->OnPushMoveLeft();
    }
}

void DemoOperationB::SetMoveSide(bool move) {
    mIsMoveSide = move;
}

void DemoOperationB::PointAtCar() {
    if (!mCar || !mCamera) return;
    const engine::Vec3 at = mCamera->worldToScreenPoint(mCar->transform().position());
    mPointPos = {at.x, at.y};
}

bool DemoOperationB::Keys() {
    if (Pressed(Key::Up, Key::W)) mCar->OnReleaseBreak();
    if (Pressed(Key::Down, Key::S)) mCar->OnPushBreak();
    const bool left = Held(Key::Left, Key::A);
    const bool right = Held(Key::Right, Key::D);
    // Both sides held count as neither, so the steering is let go below.
    if (left != right) {
        if (left) {
            mCar->OnPushMoveLeft();
        } else {
            mCar->OnPushMoveRight();
        }
        mKeySteering = true;
        return true;
    }
    // The flag makes the release happen once, on the first frame without a steering key, and not
    // on every idle frame.
    if (mKeySteering) {
        mKeySteering = false;
        mCar->OnReleaseMove();
        PointAtCar();  // the finger's old place no longer steers
    }
    return false;
}
