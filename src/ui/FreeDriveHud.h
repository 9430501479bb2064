// FreeDriveHud: what the free drive shows over the arena: the reset and home buttons and a line
// that counts what the drive has done so far: hits on police and big things, shield flashes,
// lost control and resets. The arena reports to it; a player (or a bot) reads it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FreeDriveHud : public engine::Component {
  public:
    int mPoliceHits = 0;
    int mBigThingHits = 0;
    int mShieldFlashes = 0;
    int mLostControl = 0;
    int mResets = 0;
    engine::Ref<engine::Text> mCountText;
    engine::Ref<engine::GameObject> mCar;  // the car the counts are for

    void CountPoliceHit();
    void CountBigThingHit();
    void CountShieldFlash();
    void CountLostControl();
    void CountReset();
    // "Hits 3 · Shield 2 · Wrecked 1 · Resets 0" in the current language.
    std::string CountLine() const;

  private:
    void ShowCounts();
};
