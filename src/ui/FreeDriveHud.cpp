// The free drive's counts on screen.
#include "ui/FreeDriveHud.h"

#include "engine/ui/Text.h"
#include "ui/kit/UiKit.h"

// Each report raises one counter and then rewrites the whole line, so the text follows the
// counters after every call. Without a text the counting still goes on.
void FreeDriveHud::CountPoliceHit() {
    ++mPoliceHits;
    ShowCounts();
}

void FreeDriveHud::CountBigThingHit() {
    ++mBigThingHits;
    ShowCounts();
}

void FreeDriveHud::CountShieldFlash() {
    ++mShieldFlashes;
    ShowCounts();
}

void FreeDriveHud::CountLostControl() {
    ++mLostControl;
    ShowCounts();
}

void FreeDriveHud::CountReset() {
    ++mResets;
    ShowCounts();
}

std::string FreeDriveHud::CountLine() const {
    // Both kinds of hit are kept apart but shown as one sum: 2 police and 1 big thing read as 3.
    return UiKit::Term("drive_hits", std::to_string(mPoliceHits + mBigThingHits)) + " · " +
           UiKit::Term("drive_shield", std::to_string(mShieldFlashes)) + " · " +
           UiKit::Term("drive_wrecked", std::to_string(mLostControl)) + " · " +
           UiKit::Term("drive_resets", std::to_string(mResets));
}

void FreeDriveHud::ShowCounts() {
    if (mCountText) mCountText->setText(CountLine());
}
