// The player's car: rebuilt from the garage's current vehicle by the current race.
#include "ui/PlayerManager.h"

#include "race/CurrentRace.h"
#include "ui/GaragePanel.h"
#include "ui/MainUI.h"

namespace {
GarageItem* DetailCard() {
    MainUI* ui = MainUI::mInstance;
    return ui && ui->mGaragePanel ? ui->mGaragePanel->mSelectedItem.get() : nullptr;
}
}  // namespace

PlayerManager* PlayerManager::mInstance = nullptr;

PlayerManager::PlayerManager() {
    mInstance = this;
}

PlayerManager::~PlayerManager() {
    if (mInstance == this) mInstance = nullptr;
}

// The current race builds the car from the detail card and puts it in its place.
void PlayerManager::SetupVehicle() {
    GarageItem* detail = DetailCard();
    CurrentRace* race = CurrentRace::Get();
    if (!detail || !race) return;
    race->SetupVehicle(*this, *detail);
}
