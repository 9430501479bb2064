// StreeBlockConfig: a marker of the street scene naming the garage panel and the vehicle table
// its blocks were laid out for; no rule reads it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GaragePanel;

class StreeBlockConfig : public engine::Component {
  public:
    engine::Ref<GaragePanel> mGaragePanel;
    std::string mVehicleConfig;  // the vehicle table's text
};
