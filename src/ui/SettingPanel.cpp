// The settings switches: pictures from the audio manager and the account, and their buttons;
// the language row and the choice it stores for the next launch.
#include "ui/SettingPanel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/StartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/GhostRecorder.h"

namespace {
// Shows the player's settings and lets the buttons change them. Each click handler changes one
// setting where it lives (AudioManager, the account, GhostRecorder or the preferences) and then
// calls UpdateSetting, which reads every state afresh, so the panel keeps no copy that could
// drift. Where a manager is absent its part is skipped and the pictures stay as they were.
void ShowSwitch(const engine::Ref<engine::Image>& image, bool on, const engine::Sprite& onPicture,
                const engine::Sprite& offPicture) {
    if (image) image->setSprite(on ? onPicture : offPicture);
}

// Stores the switch and saves the whole account at once.
void StoreSwitch(const char* key, bool on) {
    if (DataManager* data = DataManager::mInstance) {
        // Account values are kept as text, and the vibration switch is read back through
        // GetAccountBool, so this spelling has to stay one that it reads as on and off.
        data->AddData(key, on ? "True" : "False", "");
        data->SaveDataItem("Account", "Account.dat");
    }
}

// Each language by its own name, so that a player who cannot read the current one finds theirs.
std::string OwnName(const std::string& language) {
    return language == "Chinese" ? "中文" : language;
}
}  // namespace

void SettingPanel::UpdateSetting() {
    if (AudioManager* audio = AudioManager::mInstance) {
        ShowSwitch(mBGMImage, audio->mIsBGMOn, mBGMOn, mBGMOff);
        ShowSwitch(mSoundImage, audio->mIsAudioOn, mSoundOn, mSoundOff);
    }
    if (DataManager* data = DataManager::mInstance)
        ShowSwitch(mVibrateImage, data->GetAccountBool("Account.VibrateOn"), mVibrateOn,
                   mVibrateOff);
    ShowSwitch(mGhostImage, GhostRecorder::IsOn(), mGhostOn, mGhostOff);
    // With the game running in English and "Chinese" stored, the row reads 中文 and the note shows;
    // stepping back to English hides the note again.
    const std::string chosen = ChosenLanguage();
    if (mLanguageText) mLanguageText->setText(OwnName(chosen));
    if (mLanguageNote) mLanguageNote->setActive(chosen != engine::Localization::currentLanguage());
}

std::string SettingPanel::ChosenLanguage() {
    // A stored name counts only if StartUp knows it; otherwise the language now in use stands in
    // for the choice.
    if (std::optional<std::string> stored =
            StartUp::KnownLanguage(engine::Prefs::getString(StartUp::kLanguageKey)))
        return *stored;
    return engine::Localization::currentLanguage();
}

void SettingPanel::OnClickLanguage() {
    const std::vector<std::string>& languages = StartUp::Languages();
    const auto at = std::find(languages.begin(), languages.end(), ChosenLanguage());
    // Steps to the next entry and wraps from the last to the first; a choice that is not in the
    // list also goes to the first. The list must not be empty, since front() is read in both
    // cases.
    const std::string next =
        at == languages.end() || at + 1 == languages.end() ? languages.front() : *(at + 1);
    engine::Prefs::setString(StartUp::kLanguageKey, next);
    UpdateSetting();
}

void SettingPanel::OnClickBGM() {
    if (AudioManager* audio = AudioManager::mInstance) {
        audio->SetBGMOn(!audio->mIsBGMOn);
        // Stores what the manager holds after the call, so the account and the audio agree.
        StoreSwitch("Account.BGMOn", audio->mIsBGMOn);
    }
    UpdateSetting();
}

void SettingPanel::OnClickSound() {
    if (AudioManager* audio = AudioManager::mInstance) {
        audio->SetAudioOn(!audio->mIsAudioOn);
        StoreSwitch("Account.AudioOn", audio->mIsAudioOn);
    }
    UpdateSetting();
}

void SettingPanel::OnClickVibrate() {
    // No manager holds a vibration flag here: the account value is both the state and the store,
    // so without a DataManager the click changes nothing.
    if (DataManager* data = DataManager::mInstance)
        StoreSwitch("Account.VibrateOn", !data->GetAccountBool("Account.VibrateOn"));
    UpdateSetting();
}

void SettingPanel::OnClickGhost() {
    // Does not go through StoreSwitch, because this switch is not part of the account.
    GhostRecorder::SetOn(!GhostRecorder::IsOn());
    UpdateSetting();
}
