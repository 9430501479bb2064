// The circuits registry's instance slot.
#include "modes/track/TrackPathManager.h"

#include "engine/paths/WaypointCircuit.h"

// Keeps the most recently constructed registry reachable through a static pointer, null before the
// first one exists.
TrackPathManager* TrackPathManager::mInstance = nullptr;

TrackPathManager::TrackPathManager() {
    mInstance = this;
}

TrackPathManager::~TrackPathManager() {
    // When a newer registry has already taken the slot, destroying the older one leaves it in
    // place.
    if (mInstance == this) mInstance = nullptr;
}
