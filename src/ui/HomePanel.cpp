// The home panel's rewarded-video steps.
#include "ui/HomePanel.h"

void HomePanel::PlayGetMoneyVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The home panel fills this in: pays the money of the get-money video.
}

void HomePanel::PlayGetMoneyVideoFailed() {
    // The home panel fills this in: reports the failed get-money video.
}
