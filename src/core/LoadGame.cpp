// The loading scene's steps, in the order the main interface relies on.
#include "core/LoadGame.h"

#include "core/AudioManager.h"
#include "engine/core/World.h"
#include "services/AnalyticsManager.h"
#include "ui/LoadingPanel.h"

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
    if (LoadingPanel* panel = LoadingPanel::mInstance) {
        if (panel->mProgressRoot) panel->mProgressRoot->setActive(true);
        panel->mSpeed = mSpeed;
        panel->UpdateProgress(0.99f, "load_main_ui");
    }
    if (AudioManager::mInstance) AudioManager::mInstance->UpdateAudioSetting();
    // Additive mode keeps the current scene, and the call does not wait for the new one.
    world().scenes().loadSceneAsync("Scenes/MainUI", engine::LoadMode::Additive);
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->Tracking_RichEvent("load_game", "");
}
