// Scene builders: what each scene holds when it is loaded.
#include "scenes/GameScenes.h"

#include "content/ProceduralClips.h"
#include "content/path/PathCarTemplates.h"
#include "content/path/PathLevels.h"
#include "core/AccountConfig.h"
#include "core/AudioManager.h"
#include "core/DataManagerLoader.h"
#include "core/StartUp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "race/RaceLayers.h"
#include "scenes/GalleryScene.h"
#include "scenes/LoadGameScene.h"
#include "scenes/MainUIScene.h"
#include "scenes/PhysicsSandbox.h"
#include "scenes/StreetRaceSetup.h"
#include "scenes/TrackRaceSetup.h"
#include "scenes/VehicleDemoSetup.h"
#include "ui/kit/UiKit.h"

// The converter sits on the loader's own object, so the pointer in the loader's list stays good as
// long as that object lives.
engine::GameObject* BuildAccountStore() {
    engine::World& world = engine::World::current();
    // Held back until the converter list is set: the loader runs it when it is created.
    world.beginConstruction();
    engine::GameObject* loader = world.createObject("DataManagerLoader");
    auto* account = loader->addComponent<AccountConfig>();
    loader->addComponent<DataManagerLoader>()->mCSVConverterList.push_back(account);
    // Ends the hold begun above; the list must be filled by this point. Each beginConstruction
    // needs this matching call.
    world.endConstruction();
    return loader;
}

namespace {
constexpr float kClickLevel = 0.5f;  // a button's click sits under the race's sounds

void BuildStart(engine::Scene&) {
    engine::createObject("StartUp")->addComponent<StartUp>();
}
}  // namespace

void InstallGameServices(engine::World& world, const GameServiceOptions& options) {
    engine::UiSystem::current().setDrawing(!options.headless);  // adds the input service first
    engine::RenderSystem::current().setEffectsAnimated(!options.headless);
    engine::AudioSystem::install(world,
                                 {.headless = options.headless, .clips = ProceduralClips::all()});
    UiKit::SetPressSound([] {
        if (AudioManager::mInstance)
            AudioManager::mInstance->PlayFlatAudio(ProceduralClips::uiClick(), kClickLevel);
    });
    engine::AdNetworkSettings ads = options.ads;
    // Faster than real time, a headless run would find its ads by how fast the machine is.
    if (options.headless) ads.gameClock = true;
    world.addService<engine::AdNetwork>(ads);
    RaceLayers::Configure(engine::PhysicsWorld::current());
    if (!options.language.empty()) {
        StartUp::SetLanguageOverride(options.language);  // the start scene would choose Chinese
        engine::Localization::setCurrentLanguage(options.language);  // scenes that skip it
    }
}

void RegisterGameScenes(engine::World& world) {
    world.scenes().registerScene(std::string(kStartSceneName), BuildStart);
    world.scenes().registerScene(std::string(kLoadGameSceneName), BuildLoadGameScene);
    world.scenes().registerScene(std::string(kMainUISceneName), BuildMainUIScene);
    world.scenes().registerScene(std::string(kGallerySceneName), BuildGallery);
    world.scenes().registerScene(std::string(kPhysicsSandboxSceneName), BuildPhysicsSandbox);
    RegisterPathLevels(world);
    world.scenes().registerScene(std::string(kStreetSceneName), BuildStreetScene);
    world.scenes().registerScene(std::string(kVehicleDemoSceneName), BuildVehicleDemoScene);
    RegisterTrackScenes(world.scenes());
}
