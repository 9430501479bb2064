// GamingEscapeArrest: the sub-panel of a street level won; its text shows the level's total money.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GamingEscapeArrest : public engine::Component {
  public:
    engine::Ref<engine::Text> mMoneyText;
};
