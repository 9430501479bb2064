// Scene builders: what each scene holds when it is loaded.
#include "scenes/GameScenes.h"

#include "content/PathLevels.h"
#include "core/AccountConfig.h"
#include "core/DataManagerLoader.h"
#include "core/StartUp.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSandbox.h"
#include "scenes/GalleryScene.h"
#include "scenes/LoadGameScene.h"
#include "scenes/MainUIScene.h"

engine::GameObject* BuildAccountStore() {
    engine::World& world = engine::World::current();
    // Held back until the converter list is set: the loader runs it when it is created.
    world.beginConstruction();
    engine::GameObject* loader = world.createObject("DataManagerLoader");
    auto* account = loader->addComponent<AccountConfig>();
    loader->addComponent<DataManagerLoader>()->mCSVConverterList.push_back(account);
    world.endConstruction();
    return loader;
}

namespace {
void BuildStart(engine::Scene&) {
    engine::createObject("StartUp")->addComponent<StartUp>();
}
}  // namespace

void RegisterGameScenes(engine::World& world) {
    world.scenes().registerScene(std::string(kStartSceneName), BuildStart);
    world.scenes().registerScene(std::string(kLoadGameSceneName), BuildLoadGameScene);
    world.scenes().registerScene(std::string(kMainUISceneName), BuildMainUIScene);
    world.scenes().registerScene(std::string(kGallerySceneName), BuildGallery);
    engine::registerPhysicsSandbox(world, std::string(kPhysicsSandboxSceneName));
    RegisterPathLevels(world);
}
