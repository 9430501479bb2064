// SettingPanel: the account's three switches (music, sound effects, vibration), each shown by
// an on or an off picture and flipped, stored and saved by its button, and the best-run ghost's
// switch, kept in the preferences.
#pragma once

#include "engine/ui/Sprite.h"
#include "ui/MainUI_Panel.h"

namespace engine {
class Image;
}

class SettingPanel : public MainUI_Panel {
  public:
    engine::Ref<engine::Image> mBGMImage;
    engine::Ref<engine::Image> mSoundImage;
    engine::Ref<engine::Image> mVibrateImage;
    engine::Ref<engine::Image> mGhostImage;
    engine::Sprite mBGMOn, mBGMOff;
    engine::Sprite mSoundOn, mSoundOff;
    engine::Sprite mVibrateOn, mVibrateOff;
    engine::Sprite mGhostOn, mGhostOff;

    void UpdateSetting();
    void OnClickBGM();
    void OnClickSound();
    void OnClickVibrate();
    void OnClickGhost();
};
