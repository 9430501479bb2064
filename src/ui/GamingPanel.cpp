// The in-race panel's rewarded-video step, the start of a race and the way back after a crash.
#include "ui/GamingPanel.h"

#include "modes/path/PathCarManager.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

void GamingPanel::PlayHireLawyerVideoFailed() {
    // The arrest screen fills this in: the lawyer video failed.
}

void GamingPanel::StartGame() {
    OnSetTrigger("ShowPanel");
}

void GamingPanel::OnClickBackStart() {
    if (PathCarManager::mInstance) PathCarManager::mInstance->ResetGame();
    if (mPathPlayerFail) mPathPlayerFail->gameObject().setActive(false);
    if (MainUI::mInstance && MainUI::mInstance->mHomePanel)
        MainUI::mInstance->mHomePanel->OnSetTrigger("ShowPanel");
    OnSetTrigger("HidePanel");
}
