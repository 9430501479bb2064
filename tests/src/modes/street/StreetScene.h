// A street chase as the game builds it: the account store on a fresh data folder, and the
// street (its builder, bank, getaway car and camera) either alone or in the street scene that
// the main interface loads when the street is the chosen mode.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/AudioTemplates.h"
#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "modes/path/PathCarManager.h"
#include "modes/street/PlayerCamera.h"
#include "modes/street/PlayerVehicles.h"
#include "modes/street/StreeBlock.h"
#include "modes/street/StreeBlockStart.h"
#include "modes/street/StreeManager.h"
#include "scenes/MainUIScene.h"
#include "scenes/StreetRaceSetup.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"

struct StreetScene {
    enum class With { StreetAlone, Interface };

    TempDataFolder folder{"street"};
    Scenario scene;
    DataManager* data = nullptr;
    MainInterfaceParts parts;
    StreeManager* street = nullptr;

    // sound: the audio manager stands before the street, so that the street's emitters are lent.
    explicit StreetScene(int level, With with = With::StreetAlone, bool sound = false) {
        engine::Localization::reset();
        if (sound) AudioManagerTemplate().instantiate();
        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        data->AddData("Account.GameLevel", std::to_string(level), "");
        if (with == With::StreetAlone) {
            street = BuildStreetRace();
            scene.frames(1);
            return;
        }
        scene.world.scenes().registerScene(std::string(kStreetSceneName), BuildStreetScene);
        engine::Prefs::setString(ModePicker::kModeKey, "street");
        scene.world.beginConstruction();
        parts = BuildMainInterface({.race = [this] {
            return scene.object("PathCarManager")->addComponent<PathCarManager>();
        }});
        scene.world.endConstruction();
        for (int i = 0; i < 60 && !StreeManager::mInstance; ++i)
            scene.frames(1);
        street = StreeManager::mInstance;
        EXPECT_NE(street, nullptr) << "the street scene never stood";
        scene.frames(1);
    }

    PlayerVehicles& car() const { return *street->mPlayerVehicles; }
    StreeBlockStart& start() const { return *street->mStreeBlockStart; }
    GamingResult* result() const {
        return parts.gaming ? parts.gaming->mGamingResult.get() : nullptr;
    }

    // The break-out played to its end: the parked police blown aside, the player has the car.
    void BreakOut() {
        start().StartGame();
        EXPECT_TRUE(RunUntil([this] { return car().mIsControling; }, 4.0f))
            << "the break-out never handed the car over";
    }

    // Runs frames until done() or the time is up; true when done() came true.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            scene.frames(1);
            if (done()) return true;
        }
        return false;
    }
};
