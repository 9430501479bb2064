// PathPlayerFail: the path race's fail screen. Here only its revive-by-video step.
#pragma once

#include <string>

#include "engine/core/Component.h"

class PathPlayerFail : public engine::Component {
  public:
    virtual void PlayRelifeVideoSuccess(const std::string& msg);
};
