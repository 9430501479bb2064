// A path race on a straight test level: the account store, the game's main interface, the hit
// effects, and the race manager with the player's car and a few opponents built from the
// game's templates. The level is a straight road of a given length along +z with its normal to
// the right (+x), a road tagged "Wall" to land on, ground tagged "Ground" three metres below,
// the start camera cue at 30, the finish camera cue 60 before the end and the finish line 20
// before it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/NationalFlags.h"
#include "content/path/PathCarTemplates.h"
#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathCarNameConfig.h"
#include "modes/path/PathFinishCameraTrigger.h"
#include "modes/path/PathLevelInit.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathStartCameraTrigger.h"
#include "modes/path/PathTriggerFinish.h"
#include "race/HitEffectManager.h"
#include "scenes/MainUIScene.h"
#include "scenes/PathRaceSetup.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"

inline constexpr const char* kTestLevelName = "Test/PathStraight";

struct PathRaceLayout {
    float length = 1000.0f;
    float playerDistance = 10.0f;
    // One opponent per entry: start distance and lateral offset.
    std::vector<engine::Vec2> opponents{{20, -1.5f}, {28, 1.5f}, {36, 0}};
};

struct PathRaceScene {
    // A fresh data folder, unless the test keeps its own across scenes to see what a restarted
    // game reads back.
    std::unique_ptr<TempDataFolder> folder;
    Scenario scene;
    DataManager* data = nullptr;
    MainUI* ui = nullptr;
    HomePanel* home = nullptr;
    SettingPanel* setting = nullptr;
    GaragePanel* garage = nullptr;
    GamingPanel* gaming = nullptr;
    GamingResult* result = nullptr;
    HitEffectManager* hits = nullptr;
    PathCarNameConfig* names = nullptr;
    PathCarManager* manager = nullptr;
    PathRaceLayout layout;

    explicit PathRaceScene(PathRaceLayout l = {}, bool freshDataFolder = true)
        : folder(freshDataFolder ? std::make_unique<TempDataFolder>("path") : nullptr),
          layout(std::move(l)) {
        // The default language, whatever a test before this one chose (the start scene picks
        // Chinese): rank texts and captions are read in English here.
        engine::Localization::reset();
        const float length = layout.length;
        scene.world.scenes().registerScene(
            kTestLevelName, [length](engine::Scene&) { BuildStraightLevel(length); });

        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();

        // Held back as a scene load holds it: the cars are listed before the manager's first
        // moments run.
        scene.world.beginConstruction();
        const MainInterfaceParts parts = BuildMainInterface({.race = [this] { return Race(); }});
        scene.world.endConstruction();
        ui = parts.ui;
        home = parts.home;
        setting = parts.setting;
        garage = parts.garage;
        gaming = parts.gaming;
        result = gaming->mGamingResult.get();
    }

    // The race the interface holds in place of the game's: the test level and the layout's cars.
    PathCarManager* Race() {
        hits = scene.object("HitEffectManager")->addComponent<HitEffectManager>();
        engine::GameObject* race = scene.object("PathCarManager");
        manager = race->addComponent<PathCarManager>();
        names = race->addComponent<PathCarNameConfig>();
        for (int i = 0; i <= 100; ++i)
            names->mCarNameConfig += "Racer" + std::to_string(i) + (i < 100 ? "\n" : "");
        names->mNationalFlagSprites = MakeNationalFlags();
        manager->mPathCarNameConfig = names;
        manager->mSceneNameList.assign(4, kTestLevelName);
        for (int v = 0; v < kPathBigCarVariants; ++v)
            manager->mBigCarList.push_back(PathBigCarTemplate(v));
        manager->mSpeedProp = PathSpeedPropTemplate();
        manager->mPathPlayerList.emplace_back(
            Car(PathPlayerCarTemplate(), layout.playerDistance, 0, &race->transform()));
        for (const engine::Vec2& o : layout.opponents)
            manager->mPathPlayerList.emplace_back(
                Car(PathOpponentTemplate(), o.x, o.y, &race->transform()));
        return manager;
    }

    // A car from a template at a start distance and offset, with the manager set, standing
    // where the straight level will put it.
    PathPlayer* Car(const engine::Prefab& prefab, float distance, float offset,
                    engine::Transform* parent = nullptr) {
        engine::World::current().beginConstruction();
        engine::GameObject* object = prefab.instantiate(parent);
        auto* car = object->getComponent<PathPlayer>();
        car->mDistanceTravelled = distance;
        car->mXOffset = offset;
        car->mPathCarManager = manager;
        StandOnStraightRoad(*car);
        engine::World::current().endConstruction();
        return car;
    }

    // Runs frames until the manager has put the cars on the loaded level's path.
    void Load(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !(manager->mIsInitComplete && LevelLoaded()); ++i)
            scene.frames(1);
        ASSERT_TRUE(manager->mIsInitComplete) << "the level never finished loading";
    }
    bool LevelLoaded() const { return PathLevelInit::mInstance && manager->mNewPath; }

    // The end of the home panel's countdown: names the cars and starts the race.
    void Start() { home->HideTimeCountDownPanel(); }

    PathPlayer* player() const { return manager->mPathPlayerList[0].get(); }
    PathPlayer* opponent(int i) const { return manager->mPathPlayerList[1 + i].get(); }
    engine::RacePathComponent* path() const { return manager->mNewPath.get(); }
    // Takes the road and the ground away: a flight then falls through where they were.
    void RemoveTheWorldUnderTheCars() {
        for (const char* name : {"Road", "Ground"})
            engine::World::current().find(name)->setActive(false);
    }

    static void BuildStraightLevel(float length) {
        engine::World& world = engine::World::current();
        engine::GameObject* anchor = world.createObject("PathLevelInit");
        auto* level = anchor->addComponent<PathLevelInit>();

        engine::GameObject* pathObject = world.createObject("RacePath");
        auto* path = pathObject->addComponent<engine::RacePathComponent>(
            engine::RacePath({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, length}, {1, 0, 0}}}, false));
        level->mRacePath = path;

        Box("Road", "Wall", {0, -0.5f, length * 0.5f}, {6.4f, 1, length}, false);
        Box("Ground", "Ground", {0, -3.5f, length * 0.5f}, {400, 1, length + 400}, false);
        level->mLowestGround = -4.0f;
        level->mPathStartCameraTrigger =
            Box("StartCameraCue", "Trigger", {0, 1, 30}, {8, 4, 1}, true)
                ->addComponent<PathStartCameraTrigger>();
        level->mPathFinishCameraTrigger =
            Box("FinishCameraCue", "Trigger", {0, 1, length - 60}, {8, 4, 1}, true)
                ->addComponent<PathFinishCameraTrigger>();
        level->mPathTriggerFinish =
            Box("FinishLine", "Trigger", {0, 1, length - 20}, {8, 4, 1}, true)
                ->addComponent<PathTriggerFinish>();
        level->mPathTriggerFinish->mRewardList = {300, 200, 100, 50, 25, 10, 5, 5,
                                                  5,   5,   5,   5,  5,  5,  5, 5};
    }

    static engine::GameObject* Box(const std::string& name, const std::string& tag,
                                   engine::Vec3 centre, engine::Vec3 size, bool trigger) {
        engine::GameObject* o = engine::World::current().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(centre);
        auto* box = o->addComponent<engine::BoxCollider>();
        box->setSize(size);
        box->setTrigger(trigger);
        return o;
    }
};
