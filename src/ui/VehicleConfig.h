// VehicleConfig: the vehicle table reader. When created it fills the garage's cards, line i
// into card i: name, level, weight, speed, price, and the card's picture.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"

class GaragePanel;

class VehicleConfig : public engine::Component {
  public:
    // name, level (integer), weight, speed (decimals), price (integer)
    static constexpr std::size_t kFieldsNeeded = 5;

    engine::Ref<GaragePanel> mGaragePanel;
    std::string mVehicleConfig;  // the table's text
    float mVehicleMaxSpeed = 80.0f;
    float mVehicleMaxWeight = 3000.0f;

  protected:
    void awake() override;
};
