// The path race's drag steering: pointer down, drag and up on the in-race touch area become the
// player's lane targets.
#include "modes/path/TrackEventTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerEvents.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathSelectPlayer.h"

namespace {
// A drag across this share of the screen's width spans the whole band.
constexpr float kBandScreenShare = 0.5f;
}  // namespace

// Listener ids are stored as down, up, drag, and onDestroy removes them by those same indices, so
// both orders must change together.
void TrackEventTrigger::start() {
    if (!mEventTrigger) return;
    listeners_ = {
        mEventTrigger->onDown.add([this](const engine::PointerData& d) { GetCurrentMousePos(d); }),
        mEventTrigger->onUp.add([this](const engine::PointerData&) { ClearMouseDragPos(); }),
        mEventTrigger->onDrag.add([this](const engine::PointerData& d) { GetDragPos(d); }),
    };
    // Removal goes through this copy because mEventTrigger is public and may point elsewhere by
    // then.
    listenedArea_ = mEventTrigger;
}

void TrackEventTrigger::onDestroy() {
    if (!listenedArea_) return;
    listenedArea_->onDown.remove(listeners_[0]);
    listenedArea_->onUp.remove(listeners_[1]);
    listenedArea_->onDrag.remove(listeners_[2]);
}

PathSelectPlayer* TrackEventTrigger::LaneChooser() const {
    return mPathPlayer ? mPathPlayer->mPathSelectPlayer.get() : nullptr;
}

// Starts a relative drag: the press point and the body's current local y, its lateral axis here,
// become the base that GetDragPos adds to, so pressing alone moves no target.
void TrackEventTrigger::GetCurrentMousePos(const engine::PointerData& data) {
    PathSelectPlayer* chooser = LaneChooser();
    if (!chooser) return;
    chooser->mIsButtonUp = false;
    mMouseStartPos = {data.position.x, data.position.y, 0.0f};
    // Despite its name, the field receives the car's yaw angle, not a position.
    chooser->mPathPlayerPosY = mPathPlayer->transform().eulerAngles().y;
    if (mPathPlayer->mCarTransform)
        mXOffset = mPathPlayer->mCarTransform->transform().localPosition().y;
    chooser->mFlyStartPositionX = 0.0f;
}

// With a 1000-pixel width, a band of -3 to 3 and a start offset of 1, dragging 250 pixels right
// gives 1 + 250 / 500 * 6 = 4. The flight target keeps 4, while the lane target is clamped to 3.
void TrackEventTrigger::GetDragPos(const engine::PointerData& data) {
    PathSelectPlayer* chooser = LaneChooser();
    const int width = engine::Screen::width();
    if (!chooser || width <= 0) return;
    chooser->mFlag = 1.0f;
    const engine::Vec2 band = mPathPlayer->mMoveLimitX;
    const float t = mXOffset + (data.position.x - mMouseStartPos.x) /
                                   (static_cast<float>(width) * kBandScreenShare) *
                                   (band.y - band.x);
    chooser->mFlyMoveTargetX = t;
    chooser->mMoveTargetX = std::max(std::min(t, band.y), band.x);
}

// The press point is reset even when there is no chooser.
void TrackEventTrigger::ClearMouseDragPos() {
    mMouseStartPos = engine::Vec3::zero();
    PathSelectPlayer* chooser = LaneChooser();
    if (!chooser) return;
    chooser->mFlag = 0.0f;
    chooser->mIsButtonUp = true;
    chooser->mFlyMoveTargetX = 0.0f;
    chooser->mFlyStartPositionX = 0.0f;
}
