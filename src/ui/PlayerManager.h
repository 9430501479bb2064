// PlayerManager: holds the player's car. SetupVehicle replaces the path race's player car by a
// copy of the garage's current vehicle and hands it to the race, its camera and its steering.
#pragma once

#include "engine/core/Component.h"

class GarageItem;
class PathCarManager;
class PathPlayer;

class PlayerManager : public engine::Component {
  public:
    static PlayerManager* mInstance;

    engine::Ref<PathCarManager> mPathCarManager;  // the running one when not set
    engine::Ref<PathPlayer> mPathPlayer;          // the player's current path-race car

    PlayerManager();
    ~PlayerManager() override;

    void SetupVehicle();

  private:
    PathCarManager* Race() const;
    // A copy of the detail card's path-race car, named after the vehicle.
    PathPlayer* MakeCar(const GarageItem& detail);
};
