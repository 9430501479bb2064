// PlayerManager: holds the player's cars: the path race's and the street chase's getaway car.
// SetupVehicle has the current race replace its player's car by a copy of the garage's current
// vehicle (the path race hands it to its camera and its steering too).
#pragma once

#include "engine/core/Component.h"

class PathCarManager;
class PathPlayer;
class PlayerVehicles;

class PlayerManager : public engine::Component {
  public:
    static PlayerManager* mInstance;

    engine::Ref<PathCarManager> mPathCarManager;  // the running one when not set
    engine::Ref<PathPlayer> mPathPlayer;          // the player's current path-race car
    engine::Ref<PlayerVehicles> mPlayerVehicles;  // the street chase's getaway car

    PlayerManager();
    ~PlayerManager() override;

    void SetupVehicle();
};
