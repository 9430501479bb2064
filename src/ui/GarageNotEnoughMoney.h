// GarageNotEnoughMoney: the garage's not-enough-money popup; it holds its money row.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class GarageNotEnoughMoney : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mSelfMoneyObj;
};
