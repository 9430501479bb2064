// HideWhenStart: deactivates its object before its first frame (set up visible, play hidden).
#pragma once

#include "engine/core/Component.h"

class HideWhenStart : public engine::Component {
  protected:
    void start() override;
};
