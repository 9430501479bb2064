// ShowBannerStart: asks the ad manager for the banner before its first frame.
#pragma once

#include "engine/core/Component.h"

class ShowBannerStart : public engine::Component {
  protected:
    void start() override;
};
