// The street chase's objects: the builder and its tables, the bank, the car and the camera.
#include "scenes/StreetRaceSetup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "content/HitEffectTemplates.h"
#include "content/street/StreetBlocks.h"
#include "content/street/StreetCars.h"
#include "content/street/StreetPolice.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeConfigs.h"
#include "modes/street/StreeManager.h"
#include "modes/street/VehicleNormal.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "race/RaceLayers.h"
#include "scenes/RaceSky.h"
#include "ui/PlayerManager.h"

namespace {
using engine::Vec3;

// Low and far enough behind the car that the camera, aimed at the car, looks about 19 degrees
// down: its top edge rises over the horizon, and the far end of the street shows a strip of sky
// with the sun low over it.
const Vec3 kCameraOffset{0, 5, -14.5f};
constexpr float kCameraFieldOfView = 55.0f;

// The street's hit tuning, for its bodies: props of 20 to 60 kg fly a few metres off the
// kerb, a wreck of some 300 kg jumps a car's height or two rather than out of sight, and a
// rammed car is thrown ahead and up rather than straight up under the getaway car.
void TuneHits() {
    auto* tuning = engine::createObject("HitEffectConfig")->addComponent<HitEffectConfig>();
    tuning->mSmallThingFroce = 8000.0f;
    tuning->mSmallThingUpwardsModifier = 1.0f;
    tuning->mBigThingFroce = 250000.0f;
    tuning->mVehicleUpwardsModifier = 2.0f;
}

// Every tier's pool holds as many chase cars, and as many road-block cars, as the table lets
// into play at once, so no dispatch the table allows finds its pool empty.
int PoliceCarsPerTier(const StreeConfigs& configs, std::size_t rows) {
    std::vector<LevelBlockNumber> levels(rows);
    StreeConfigs::ReadLevels(configs.mBlockConfig, levels);
    int most = 1;
    for (const LevelBlockNumber& row : levels)
        most = std::max(most, StreeManager::PoliceLimitOf(row));
    return most;
}

// The police volumes meet car bodies and nothing else.
void PoliceVolumeLayer() {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::current();
    physics.layers().setName(kPoliceVolumeLayer, "PoliceVolume");
    for (int layer = 0; layer < engine::Layers::kCount; ++layer)
        physics.setLayerCollision(kPoliceVolumeLayer, layer, layer == RaceLayers::kCar);
}

StreeConfigs& AddLevelTable(StreeManager& street) {
    auto* configs = street.gameObject().addComponent<StreeConfigs>();
    configs->mStreeManager = &street;
    std::string error;
    if (std::optional<std::string> text = engine::FileIO::readAsset(kStreetLevelTable, &error)) {
        configs->mBlockConfig = std::move(*text);
        // One entry for every line of the table, as the scene would hold them.
        street.mLevelBlockNumberList.resize(static_cast<std::size_t>(
            std::count(configs->mBlockConfig.begin(), configs->mBlockConfig.end(), '\n') + 1));
    } else {
        engine::Log::warning("StreeConfigs: no street level table: " + error);
    }
    return *configs;
}

// A warm afternoon over the city: a pale horizon the far street fades into, clouds round it,
// and the sun ahead down the street in the sky the camera sees.
RaceSky StreetSky() {
    RaceSky sky;
    sky.horizon = engine::Color::rgb255(176, 204, 230);
    sky.zenith = engine::Color::rgb255(62, 118, 204);
    sky.clouds.count = 12;
    sky.clouds.lowestDegrees = 2.0f;
    sky.clouds.highestDegrees = 6.0f;
    sky.cloudSeed = 5;
    sky.pitchDegrees = std::atan2(kCameraOffset.y, -kCameraOffset.z) * engine::kRadToDeg;
    sky.fieldOfViewDegrees = kCameraFieldOfView;
    sky.sunBearingOffsetDegrees = 2.5f;
    return sky;
}

void AddCamera(StreeManager& street) {
    engine::GameObject* rig = engine::createObject("PlayerCamera");
    auto* camera = rig->addComponent<engine::Camera>();
    camera->fieldOfView = kCameraFieldOfView;
    camera->farClip = 600.0f;
    auto* follow = rig->addComponent<PlayerCamera>();
    follow->mCamera = camera;
    follow->mOffset = kCameraOffset;
    follow->mLookAt = engine::createObject("PlayerCameraLookAt");
    street.mPlayerCamera = follow;
    DressRaceSky(*camera, StreetSky());
}
}  // namespace

StreeManager* BuildStreetRace() {
    engine::PhysicsWorld::current().setLayerCollision(VehicleNormal::kWreckLayer, RaceLayers::kCar,
                                                      false);
    PoliceVolumeLayer();
    if (!HitEffectConfig::mInstance) TuneHits();
    if (!HitEffectManager::mInstance) HitEffectManagerTemplate().instantiate();
    engine::World& world = engine::World::current();
    // The level table is read when its reader is created: the builder's list must stand first.
    world.beginConstruction();
    engine::GameObject* root = engine::createObject("Street");
    root->transform().setPosition({kStreetAxisX, 0, 0});
    auto* street = engine::createObject("StreeManager")->addComponent<StreeManager>();
    const StreeConfigs& configs = AddLevelTable(*street);
    street->mTeachingBlockTemplate = StreetTeachingBlockTemplate();
    for (int i = 0; i < kFixedStreetBlocks; ++i)
        street->mStreeBlockLevel.push_back(StreetFixedBlockTemplate(i));
    for (int i = 0; i < kRandomStreetBlocks; ++i)
        street->mBlockTemplate.push_back(StreetRandomBlockTemplate(i));
    street->mEndStreetBlock = StreetEndBlockTemplate();
    street->mVehicleBornList = StreetTrafficStages();
    street->mLaneBand = {kStreetAxisX - kStreetLaneHalfBand, kStreetAxisX + kStreetLaneHalfBand};
    auto* bank =
        StreetBankBlockTemplate().instantiate(&root->transform())->getComponent<StreeBlock>();
    street->mBankBlock = bank;
    street->mStreeBlockStart = bank->gameObject().getComponentInChildren<StreeBlockStart>();
    AddCamera(*street);
    BuildPoliceDispatch(root->transform(),
                        PoliceCarsPerTier(configs, street->mLevelBlockNumberList.size()));
    // The first garage vehicle's car until the garage says which (there may be no garage).
    street->PlaceGetawayCar(StreetGetawayTemplate(0), &root->transform());
    world.endConstruction();
    // The garage's vehicle, when there is a garage to say which.
    if (PlayerManager::mInstance) PlayerManager::mInstance->SetupVehicle();
    return street;
}

void BuildStreetScene(engine::Scene&) {
    engine::RenderSettings& light = engine::RenderSettings::current();
    light.sunDirection = Vec3{-0.4f, -1.0f, 0.5f}.normalized();
    light.fog = true;
    light.fogMatchesSky = true;
    light.fogStart = 150.0f;
    light.fogEnd = 420.0f;
    BuildStreetRace();
}
