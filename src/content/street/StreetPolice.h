// StreetPolice: the street chase's police: the chase and road-block cars of each of the three
// tiers (told apart by livery, shape and weight, each with a flashing light bar), the
// dispatcher with its pools and siren, and the set of police cars parked outside the bank.
#pragma once

#include "engine/core/Prefab.h"

namespace engine {
class Transform;
}

class PoliceManager;

inline constexpr int kPoliceTiers = 3;
// The physics layer of the police cars' side and front volumes: they meet car bodies only, not
// the road, the props or the street's own volumes.
inline constexpr int kPoliceVolumeLayer = 11;

// Chase cars (VehiclePolice with their side and front volumes) and road-block cars
// (VehiclePolice2) of tier 1 to 3, tagged "Police".
engine::Prefab StreetChasePoliceTemplate(int tier);
engine::Prefab StreetBlockPoliceTemplate(int tier);
// Three police cars parked along the kerbs in front of the bank (StreeBankCar), thrown aside at
// the break-out.
engine::Prefab StreetBankPoliceSetTemplate();

// The dispatcher under parent: carsPerTier inactive chase cars and as many road-block cars of
// each tier, and the siren loop.
PoliceManager* BuildPoliceDispatch(engine::Transform& parent, int carsPerTier);
