// SettingPanel: the account's three switches (music, sound effects, vibration), each shown by
// an on or an off picture and flipped, stored and saved by its button; the best-run ghost's
// switch, kept in the preferences; and the interface language, which the player picks here for
// every later launch (the preference store keeps it).
#pragma once

#include <string>

#include "engine/ui/Sprite.h"
#include "ui/MainUI_Panel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SettingPanel : public MainUI_Panel {
  public:
    engine::Ref<engine::Image> mBGMImage;
    engine::Ref<engine::Image> mSoundImage;
    engine::Ref<engine::Image> mVibrateImage;
    engine::Ref<engine::Image> mGhostImage;
    engine::Sprite mBGMOn, mBGMOff;
    engine::Sprite mSoundOn, mSoundOff;
    engine::Sprite mVibrateOn, mVibrateOff;
    engine::Ref<engine::Text> mLanguageText;        // the chosen language, in itself
    engine::Ref<engine::GameObject> mLanguageNote;  // "from the next start", while it differs
    engine::Sprite mGhostOn, mGhostOff;

    void UpdateSetting();
    void OnClickBGM();
    void OnClickSound();
    void OnClickVibrate();
    // The next interface language, stored for the next launch: the texts on screen were made
    // in the current one and stay as they are.
    void OnClickLanguage();
    // The language the next launch plays in, unless the command line says otherwise.
    static std::string ChosenLanguage();
    void OnClickGhost();
};
