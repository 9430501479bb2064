// VehiclePolice2: a road-block police car. Dispatched 150 m ahead of the getaway car, it drives
// against it and, once less than 60 m separate them along the street, skids and spins across
// the road.
#pragma once

#include "modes/street/PoliceVehicle.h"

class VehiclePolice2 : public PoliceVehicle {
  public:
    VehiclePolice2() : PoliceVehicle(-1.0f) {}

  protected:
    engine::Vec3 PlayEulerAngles() const override { return {0, 180, 0}; }
    bool OnPlayerContact(const engine::Collision& collision, float angle,
                         PlayerVehicles& player) override;
    void AfterDrive(PlayerVehicles& player) override;
    bool ReportsHits() const override { return false; }
};
