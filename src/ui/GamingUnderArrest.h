// GamingUnderArrest: the arrest popup of the street chase, with its choices of lawyer, guilt or
// breaking out.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GamingUnderArrest : public engine::Component {
  public:
    engine::Ref<engine::Text> mMoneyText;
};
