// The fail screen's revive step.
#include "ui/PathPlayerFail.h"

#include "ui/GamingPanel.h"
#include "ui/MainUI.h"

void PathPlayerFail::PlayerHaveFaid() {
    if (MainUI::mInstance && MainUI::mInstance->mGamingPanel)
        MainUI::mInstance->mGamingPanel->OnSetTrigger("ReLife");
}

void PathPlayerFail::PlayRelifeVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The path race's fail screen fills this in: revives the crashed player's car.
}
