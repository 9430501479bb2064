// The player's car: rebuilt from the garage's current vehicle and handed to the path race.
#include "ui/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/MainUI.h"
#include "ui/TrackEventTrigger.h"

namespace {
// Where a car made without a predecessor waits until the level places it, metres.
constexpr engine::Vec3 kWaitingPosition{100, 100, 100};

GarageItem* DetailCard() {
    MainUI* ui = MainUI::mInstance;
    return ui && ui->mGaragePanel ? ui->mGaragePanel->mSelectedItem.get() : nullptr;
}

void HandToSteering(PathPlayer& car) {
    MainUI* ui = MainUI::mInstance;
    if (ui && ui->mGamingPanel && ui->mGamingPanel->mTrackEventTrigger)
        ui->mGamingPanel->mTrackEventTrigger->mPathPlayer = &car;
}

// The new car takes the old one's place on the grid, so the home screen shows it where the old
// one stood.
void TakePlace(PathPlayer& car, const PathPlayer* old) {
    if (!old) {
        car.transform().setPosition(kWaitingPosition);
        return;
    }
    car.transform().setPosition(old->transform().position());
    car.transform().setRotation(old->transform().rotation());
    car.mDistanceTravelled = old->mDistanceTravelled;
    car.mXOffset = old->mXOffset;
    car.mRacePath = old->mRacePath;
}
}  // namespace

PlayerManager* PlayerManager::mInstance = nullptr;

PlayerManager::PlayerManager() {
    mInstance = this;
}

PlayerManager::~PlayerManager() {
    if (mInstance == this) mInstance = nullptr;
}

PathCarManager* PlayerManager::Race() const {
    return mPathCarManager ? mPathCarManager.get() : PathCarManager::mInstance;
}

// The car the race set up before the garage chose one counts as the previous car too.
void PlayerManager::SetupVehicle() {
    GarageItem* detail = DetailCard();
    PathCarManager* race = Race();
    if (!detail || !race) return;
    PathPlayer* old = race->PlayerCar();
    if (mPathPlayer && mPathPlayer.get() != old) engine::destroy(&mPathPlayer->gameObject());
    PathPlayer* car = MakeCar(*detail);
    if (!car) return;
    TakePlace(*car, old);
    if (old) engine::destroy(&old->gameObject());
    mPathPlayer = car;
    car->mPathCarManager = race;
    car->gameObject().setActive(true);
    HandToSteering(*car);
    race->mMainCamera = car->mCameraFollow;
    if (race->mPathPlayerList.empty())
        race->mPathPlayerList.emplace_back(car);
    else
        race->mPathPlayerList.front() = car;
    car->UpdateStartPositon();
}

PathPlayer* PlayerManager::MakeCar(const GarageItem& detail) {
    if (!detail.mPlayerTemplate) {
        engine::Log::info("123");
        return nullptr;
    }
    engine::GameObject* object = detail.mPlayerTemplate.instantiate(&transform());
    auto* car = object->getComponent<PathPlayer>();
    if (!car) {
        engine::destroy(object);
        return nullptr;
    }
    car->mCarName = detail.mName;
    return car;
}
