// GarageItem: one vehicle card of the garage, as far as the home screen and the get-money bonus
// need it so far: its name, price, picture and level badge.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class GarageItem : public engine::Component {
  public:
    std::string mName = "car name";
    int mPrice = 1000;
    engine::Ref<engine::Image> mIcon;       // vehicle picture
    engine::Ref<engine::Image> mLevelIcon;  // level badge, shown on the home panel
};
