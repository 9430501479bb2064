// StreeBlockLayoutSet: one traffic layout of a street block: the spawn points of its small and
// its big traffic. The block switches on the one layout it chooses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StreeBlockLayoutSet : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> mVehiclePoint;
    std::vector<engine::Ref<engine::GameObject>> mBigVehiclePoint;
};
