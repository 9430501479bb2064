// GamingAdmitGuilt: the sub-panel shown after the player admits guilt.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GamingAdmitGuilt : public engine::Component {
  public:
    engine::Ref<engine::Text> mMoneyText;
};
