// GamingWinLawsuit: the sub-panel of a lawsuit won.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GamingWinLawsuit : public engine::Component {
  public:
    engine::Ref<engine::Text> mMoneyText;
};
