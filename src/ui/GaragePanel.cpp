// The garage's rewarded-video steps.
#include "ui/GaragePanel.h"

void GaragePanel::PlayVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The garage fills this in: pays the vehicle bought by video.
}

void GaragePanel::PlayVideoFailed() {
    // The garage fills this in: reports the failed vehicle video.
}
