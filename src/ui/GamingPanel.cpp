// The in-race panel's rewarded-video step and the start of a race.
#include "ui/GamingPanel.h"

void GamingPanel::PlayHireLawyerVideoFailed() {
    // The arrest screen fills this in: the lawyer video failed.
}

void GamingPanel::StartGame() {
    // The in-race panel fills this in: it shows its race controls when the countdown ends.
}
