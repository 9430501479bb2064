// Wrecks the street bot's getaway car as a police ram would, two seconds into each attempt it
// drives after its first won level, until `limit` wrecks are done; the wreck comes to rest and
// the arrest follows by itself. Call Step once a frame.
#pragma once

#include "autoplay/StreetAutoplay.h"
#include "engine/core/Time.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeManager.h"

struct ForcedWrecks {
    int limit = 0;
    int done = 0;
    double racingSince = -1;

    void Step(const StreetAutoplay& bot) {
        const bool racing = bot.phase() == StreetAutoplay::Phase::Racing;
        if (!racing || bot.levelsWon() == 0 || done == limit) {
            racingSince = -1;
            return;
        }
        if (racingSince < 0) racingSince = engine::Time::time();
        PlayerVehicles* car =
            StreeManager::mInstance ? StreeManager::mInstance->mPlayerVehicles.get() : nullptr;
        if (car && car->mIsControling && engine::Time::time() - racingSince > 2.0) {
            car->IAmDead(car->transform().position());
            ++done;
        }
    }
};
