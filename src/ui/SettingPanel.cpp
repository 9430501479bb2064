// The settings switches: pictures from the audio manager and the account, and their buttons.
#include "ui/SettingPanel.h"

#include <string>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "engine/ui/Image.h"
#include "race/GhostRecorder.h"

namespace {
void ShowSwitch(const engine::Ref<engine::Image>& image, bool on, const engine::Sprite& onPicture,
                const engine::Sprite& offPicture) {
    if (image) image->setSprite(on ? onPicture : offPicture);
}

// Stores the switch and saves the whole account at once.
void StoreSwitch(const char* key, bool on) {
    if (DataManager* data = DataManager::mInstance) {
        data->AddData(key, on ? "True" : "False", "");
        data->SaveDataItem("Account", "Account.dat");
    }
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
}

void SettingPanel::OnClickBGM() {
    if (AudioManager* audio = AudioManager::mInstance) {
        audio->SetBGMOn(!audio->mIsBGMOn);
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
    if (DataManager* data = DataManager::mInstance)
        StoreSwitch("Account.VibrateOn", !data->GetAccountBool("Account.VibrateOn"));
    UpdateSetting();
}

void SettingPanel::OnClickGhost() {
    GhostRecorder::SetOn(!GhostRecorder::IsOn());
    UpdateSetting();
}
