// The in-race panel's rewarded-video step.
#include "ui/GamingPanel.h"

void GamingPanel::PlayHireLawyerVideoFailed() {
    // The arrest screen fills this in: the lawyer video failed.
}
