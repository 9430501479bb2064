// The loading scene's steps, in the order the main interface relies on.
#include "core/LoadGame.h"

#include "core/AudioManager.h"
#include "engine/core/World.h"

// Moves the loading bar towards its end and starts the main interface loading in the background.
// The panel, audio and analytics steps are skipped when their object is absent; the scene load is
// not.
LoadGame* LoadGame::mInstance = nullptr;

LoadGame::LoadGame() {
    mInstance = this;
}

LoadGame::~LoadGame() {
    if (mInstance == this) mInstance = nullptr;
}

void LoadGame::start() {
    if (mStartLoadingBar) mStartLoadingBar(mSpeed);
    if (AudioManager::mInstance) AudioManager::mInstance->UpdateAudioSetting();
    world().scenes().loadSceneAsync("Scenes/MainUI", engine::LoadMode::Additive);
    if (mReportLoad) mReportLoad();
}
