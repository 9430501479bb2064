// StreeBankCar: the root of the set of police cars parked in front of the bank, which the
// break-out throws aside; it lists their bodies.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class StreeBankCar : public engine::Component {
  public:
    std::vector<engine::Ref<engine::RigidBody>> mPoliceCar;
};
