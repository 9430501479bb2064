// The fail screen's revive step.
#include "ui/PathPlayerFail.h"

void PathPlayerFail::PlayRelifeVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The path race's fail screen fills this in: revives the crashed player's car.
}
