// The slot of the current race.
#include "race/CurrentRace.h"

// Keeps one unowned pointer to the current race; Register overwrites it, and Clear, also run by
// the destructor, empties it only for that same race.
CurrentRace* CurrentRace::mInstance = nullptr;

CurrentRace* CurrentRace::Get() {
    return mInstance;
}

void CurrentRace::Register(CurrentRace& race) {
    mInstance = &race;
}

void CurrentRace::Clear(const CurrentRace& race) {
    if (mInstance == &race) mInstance = nullptr;
}

CurrentRace::~CurrentRace() {
    Clear(*this);
}

bool CurrentRace::HasPlayerCar() const {
    RaceCar car;
    // Index 0 is the player's car; only the answer matters here.
    return GetCar(0, car);
}
