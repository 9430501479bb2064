// The current race's slot (register, replace, clear) and the in-race widgets with and without a
// registered race: without one they do nothing and stay up; with one, collect pays and resets
// what the race says.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/ui/Image.h"
#include "race/CurrentRace.h"
#include "support/FakeRace.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/PathPlayerFail.h"
#include "ui/TrackRankList.h"

namespace {

TEST(CurrentRace, ALaterRegistrationReplacesAnEarlierOneAndOnlyTheCurrentOneClearsTheSlot) {
    // The slot is shared by all tests in the process, so one that leaves a race in it would upset
    // those that follow.
    ASSERT_EQ(CurrentRace::Get(), nullptr) << "a race of an earlier test stayed registered";
    FakeRace first;
    FakeRace second;
    CurrentRace::Register(first);
    EXPECT_EQ(CurrentRace::Get(), &first);
    CurrentRace::Register(second);
    EXPECT_EQ(CurrentRace::Get(), &second);
    CurrentRace::Clear(first);
    EXPECT_EQ(CurrentRace::Get(), &second) << "a replaced race cleared its successor";
    CurrentRace::Clear(second);
    EXPECT_EQ(CurrentRace::Get(), nullptr);
    {
        // No Clear is called here: the race's destruction at the end of the block has to empty the
        // slot, or it would keep a pointer to a dead object.
        FakeRace going;
        CurrentRace::Register(going);
    }
    EXPECT_EQ(CurrentRace::Get(), nullptr) << "a destroyed race stayed registered";
}

// The main interface with the home panel and the in-race panel's widgets, over a fresh account
// at level 5 with 1000 money.
struct Widgets {
    // Declared before the scene, the folder is created first and removed last, so it is still
    // there while the scene's objects are torn down.
    TempDataFolder folder{"race"};
    Scenario scene;
    DataManager* data = nullptr;
    HomePanel* home = nullptr;
    GamingPanel* gaming = nullptr;
    GamingResult* result = nullptr;
    TrackRankList* list = nullptr;
    PathPlayerFail* fail = nullptr;

    Widgets() {
        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        // Money and level are written after the account has been set up, so these are the values
        // the tests count from.
        data->AddData("Account.Money", "1000", "");
        data->AddData("Account.GameLevel", "5", "");
        engine::GameObject* root = scene.object("MainUI");
        auto* ui = root->addComponent<MainUI>();
        home = scene.object("HomePanel", &root->transform())->addComponent<HomePanel>();
        ui->mHomePanel = home;
        gaming = scene.object("GamingPanel", &root->transform())->addComponent<GamingPanel>();
        ui->mGamingPanel = gaming;
        result = scene.object("GamingResult", &gaming->transform())->addComponent<GamingResult>();
        result->mProgressBarImage =
            scene.object("Bar", &result->transform())->addComponent<engine::Image>();
        gaming->mGamingResult = result;
        list = scene.object("TrackRankList", &gaming->transform())->addComponent<TrackRankList>();
        gaming->mTrackRankList = list;
        fail = scene.object("PathPlayerFail", &gaming->transform())->addComponent<PathPlayerFail>();
        gaming->mPathPlayerFail = fail;
        scene.frames(1);
    }
    int account(const char* key) const { return data->GetAccountInt(key); }
};

TEST(CurrentRace, WithoutARaceTheWidgetsPayNothingResetNothingAndKeepRunning) {
    Widgets w;
    ASSERT_EQ(CurrentRace::Get(), nullptr);
    w.home->mIsGameStart = true;
    // Half full is a marker: a write by the per-frame step would show as a different amount.
    w.result->mProgressBarImage->setFillAmount(0.5f);
    w.scene.frames(3);  // the result widget's per-frame step has no race to rank
    EXPECT_FLOAT_EQ(w.result->mProgressBarImage->fillAmount(), 0.5f);

    w.fail->PlayRelifeVideoSuccess("");
    EXPECT_FALSE(w.home->mIsClick) << "a revive without a race started the countdown";

    w.gaming->OnClickBackStart();
    // The fail widget is closed even with no race to reset.
    EXPECT_FALSE(w.fail->gameObject().activeSelf());

    // Collecting moves the level on from 5 to 6 by itself; only the payout needs a race, so the
    // money stays at 1000.
    w.list->OnClickCollect();
    EXPECT_EQ(w.account("Account.GameLevel"), 6);
    EXPECT_EQ(w.account("Account.Money"), 1000);
    w.scene.frames(2);
}

TEST(CurrentRace, TheWidgetsPayResetAndReviveThroughTheRegisteredRace) {
    Widgets w;
    // Declared after the widgets, the race is destroyed before them and leaves the slot empty for
    // the next test.
    FakeRace race;
    race.gain = 150;
    CurrentRace::Register(race);

    // The list pays what the race gives as its gain, 1000 + 150 = 1150, and resets the race once.
    w.list->OnClickCollect();
    EXPECT_EQ(w.account("Account.Money"), 1150);
    EXPECT_EQ(race.resets, 1);
    // The double reward comes after the list has already paid, so it must add nothing to the
    // money.
    w.list->PlayDoubleRewardVideoSuccess("");
    EXPECT_EQ(w.account("Account.Money"), 1150) << "a second collect of the same list paid";

    w.gaming->OnClickBackStart();
    // One reset came from collecting and one from this click, so the refused double reward made
    // none.
    EXPECT_EQ(race.resets, 2);

    // A revive raises the countdown flags as well as reviving the race. The start is asked of the
    // race when the countdown panel is hidden, and the count of 1 shows that nothing earlier in
    // the test started it.
    w.fail->PlayRelifeVideoSuccess("");
    EXPECT_EQ(race.revives, 1);
    EXPECT_TRUE(w.home->mIsClick);
    EXPECT_TRUE(w.home->mIsRelife);

    w.home->HideTimeCountDownPanel();
    EXPECT_EQ(race.starts, 1);
}

}  // namespace
