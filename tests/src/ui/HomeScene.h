// The main interface with the home screen as the game builds it, over an account store, the
// audio manager, analytics, the ad manager with its simulated network and a garage with a few
// vehicle cards; taps land on the buttons' screen rectangles as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AccountConfig.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/Scenario.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/HomeScreen.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"

// One vehicle card of the garage.
struct Car {
    std::string name;
    int price = 0;
    bool owned = false;
};

inline engine::AdNetworkSettings QuickAds() {
    engine::AdNetworkSettings s;
    s.loadLatency = 0.01;
    s.videoLength = 0.01;
    return s;
}

// A value of the account as the save file on disk holds it, read afresh from the file.
inline std::string SavedValue(const std::string& key) {
    const DataManager::DataItemPtr account = DataManager::mInstance->LoadDataItemFullPath(
        "Account", DataManager::GetSavePath("Account.dat"));
    const DataManager::DataItemPtr item =
        account ? DataManager::GetDataItemInList(key, account.get()) : nullptr;
    return item ? item->mValue : "<missing>";
}

struct HomeScene {
    // The data folder is the caller's, so that a second scene can read what the first saved.
    explicit HomeScene(std::vector<Car> cars = {{"The Beetle", 0, true}}, int money = -1,
                       engine::AdNetworkSettings adSettings = QuickAds())
        : network(scene.world.addService<engine::AdNetwork>(adSettings)) {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
        engine::UiSystem::current();

        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        if (money >= 0) data->AddData("Account.Money", std::to_string(money), "");
        for (const Car& car : cars) {
            if (car.owned) data->AddData("Account.Vehicle." + car.name, "1", "");
        }
        data->SaveDataItem("Account", "Account.dat");

        audio = scene.object("AudioManager")->addComponent<AudioManager>();
        audio->UpdateAudioSetting();
        analytics = scene.object("AnalyticsManager")->addComponent<AnalyticsManager>();
        ads = scene.object("AdManager")->addComponent<AdManager>();

        engine::Canvas* canvas = scene.object("MainUI")->addComponent<engine::Canvas>();
        ui = canvas->gameObject().addComponent<MainUI>();
        garage = scene.object("GaragePanel", &canvas->transform())->addComponent<GaragePanel>();
        garage->mCurrentMoneyText =
            scene.object("GarageMoney", &garage->transform())->addComponent<engine::Text>();
        for (const Car& car : cars)
            garage->mItemList.emplace_back(Card(car));
        ui->mGaragePanel = garage;
        gaming = scene.object("GamingPanel", &canvas->transform())->addComponent<GamingPanel>();
        ui->mGamingPanel = gaming;
        home = BuildHomePanel(canvas->transform(), *ui);
        setting = ui->mSettingPanel.get();
        scene.frames(1);
    }
    ~HomeScene() {
        engine::MainThreadQueue::clear();
        engine::Prefs::reload();
    }

    GarageItem* Card(const Car& car) {
        engine::GameObject* object = scene.object(car.name, &garage->transform());
        auto* item = object->addComponent<GarageItem>();
        item->mName = car.name;
        item->mPrice = car.price;
        item->mIcon = scene.object("Icon", &object->transform())->addComponent<engine::Image>();
        item->mIcon->setSprite(engine::Sprite::circle(8));
        item->mLevelIcon =
            scene.object("Level", &object->transform())->addComponent<engine::Image>();
        item->mLevelIcon->setSprite(engine::Sprite::circle(6));
        return item;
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
        input.tap(centre, engine::Time::frameCount() + 1);
        scene.frames(2);
    }

    // Waits for the network's report, then runs the frame that carries out what it queued.
    void after(engine::AdReport report) {
        ASSERT_TRUE(network.waitForReports(report, 1)) << "the report never came";
        scene.frames(1);
    }

    std::string moneyShown() const { return home->mMoneyText->text(); }

    Scenario scene;
    engine::ScriptedInput input;
    engine::AdNetwork& network;
    DataManager* data = nullptr;
    AudioManager* audio = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdManager* ads = nullptr;
    MainUI* ui = nullptr;
    GaragePanel* garage = nullptr;
    GamingPanel* gaming = nullptr;
    HomePanel* home = nullptr;
    SettingPanel* setting = nullptr;
};
