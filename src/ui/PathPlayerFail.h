// PathPlayerFail: the path race's fail screen. Here its opening and its revive-by-video step;
// the revive countdown comes with the in-race panel.
#pragma once

#include <string>

#include "engine/core/Component.h"

class PathPlayerFail : public engine::Component {
  public:
    // Opens the fail screen; the player's car calls it three seconds after its first crash.
    void PlayerHaveFaid();
    virtual void PlayRelifeVideoSuccess(const std::string& msg);
};
