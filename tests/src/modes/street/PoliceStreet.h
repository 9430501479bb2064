// A street of the endless run for the police: the dispatcher's limit set on every traffic
// stage, the getaway car handed over and the dispatcher's first 3-second gap gone by.
#pragma once

#include "StreetScene.h"
#include "modes/street/PoliceManager.h"

struct PoliceStreet {
    StreetScene street;
    PoliceManager& police;

    explicit PoliceStreet(int limit, StreetScene::With with = StreetScene::With::StreetAlone,
                          bool sound = false, int level = 8)
        : street(level, with, sound), police(*PoliceManager::mInstance) {
        for (VehicleBronConfig& stage : street.street->mVehicleBornList)
            stage.mPoliceNumber = limit;
        street.BreakOut();
        street.scene.seconds(PoliceManager::kDispatchGap);
    }

    PlayerVehicles& car() const { return street.car(); }
    float CarZ() const { return car().transform().position().z; }
};
