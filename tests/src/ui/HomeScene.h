// The game's main interface with its home screen over a path race on the straight test level,
// an account store, the audio manager, analytics and the ad manager with its simulated network;
// taps land on the buttons' screen rectangles as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSystem.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/SavedAccount.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/SettingPanel.h"

inline engine::AdNetworkSettings QuickAds() {
    engine::AdNetworkSettings s;
    s.loadLatency = 0.01;
    s.videoLength = 0.01;
    return s;
}

struct HomeScene : PathRaceScene {
    // The data folder is the caller's, so that a second scene can read what the first saved.
    // Vehicles are named as the garage's table names them; the Beetle is always owned.
    explicit HomeScene(const std::vector<std::string>& owned = {}, int money = -1,
                       engine::AdNetworkSettings adSettings = QuickAds())
        : PathRaceScene({}, false), network(scene.world.addService<engine::AdNetwork>(adSettings)) {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();

        if (money >= 0) data->AddData("Account.Money", std::to_string(money), "");
        for (const std::string& name : owned)
            data->AddData("Account.Vehicle." + name, "1", "");
        data->SaveDataItem("Account", "Account.dat");

        audio = scene.object("AudioManager")->addComponent<AudioManager>();
        audio->UpdateAudioSetting();
        analytics = scene.object("AnalyticsManager")->addComponent<AnalyticsManager>();
        ads = scene.object("AdManager")->addComponent<AdManager>();
        // The home screen as the player first sees it: the level under it loaded and uncovered.
        Load();
        for (int i = 0; i < 60 && home->mLoadingPanel->gameObject().activeSelf(); ++i)
            scene.frames(1);
    }
    ~HomeScene() {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
    }

    // The garage's card of a vehicle, by its name in the table.
    GarageItem* card(const std::string& name) const {
        for (const engine::Ref<GarageItem>& item : garage->mItemList)
            if (item && item->mName == name) return item.get();
        ADD_FAILURE() << "no card for " << name;
        return garage->mItemList.front().get();
    }

    // The element at a path below the home panel's object, or a failure.
    engine::GameObject* element(const std::string& path) const {
        engine::Transform* t = home->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool shown(const std::string& path) const {
        engine::GameObject* o = element(path);
        return o && o->activeInHierarchy();
    }

    // Presses and lifts at the middle of the element, then lets the frame with the click run.
    void tap(const std::string& path) {
        engine::GameObject* target = element(path);
        ASSERT_TRUE(target) << path << " does not exist";
        ASSERT_TRUE(target->activeInHierarchy()) << path << " is not on screen";
        engine::UiSystem::current().layoutNow();
        const engine::Vec2 centre = engine::RectTransform::of(*target).screenRect().center();
        const engine::Graphic* hit = engine::UiEvents::raycast(centre);
        ASSERT_TRUE(hit && hit->transform().isChildOf(target->transform()))
            << path << " is covered by " << (hit ? hit->gameObject().name() : "nothing");
        input.tap(centre, engine::Time::frameCount() + 1);
        scene.frames(2);
    }

    // Waits for the network's report, then runs the frame that carries out what it queued.
    void after(engine::AdReport report) {
        ASSERT_TRUE(network.waitForReports(report, 1)) << "the report never came";
        scene.frames(1);
    }

    std::string moneyShown() const { return home->mMoneyText->text(); }

    engine::ScriptedInput input;
    engine::AdNetwork& network;
    AudioManager* audio = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdManager* ads = nullptr;
};
