// StreeBlockLayoutBigVehicle: marks a block layout's big moving traffic (its push, how far it
// runs, which cars); no rule reads it yet.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

class StreeBlockLayoutBigVehicle : public engine::Component {
  public:
    engine::Vec3 mSpeed{25, 0, 0};
    float mDistance = 20.0f;
    std::vector<engine::Ref<engine::GameObject>> mVehicleList;
};
