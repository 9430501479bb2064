// The garage as a player meets it, over a path race on a straight test level: the vehicle
// table, previews that offer a purchase or the get-money video, purchases, selecting an owned
// vehicle, the video bonus, and the player's car that follows the chosen vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/path/PathCarTemplates.h"
#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "modes/path/TrackEventTrigger.h"
#include "race/Cam_Follow.h"
#include "support/SavedAccount.h"
#include "tests/src/modes/path/PathRaceScene.h"
#include "ui/Garage3DView.h"
#include "ui/GarageConfirmDiaolog.h"
#include "ui/GarageItem.h"
#include "ui/GaragePanel.h"

namespace {

// Names and prices as the vehicle table lists them.
const std::vector<std::pair<std::string, int>> kTable = {
    {"The Beetle", 0},    {"Street Fox", 3000},  {"Road Runner", 8000},
    {"Blue Bolt", 15000}, {"Iron Bison", 30000}, {"Night Comet", 60000}};

// The race with the main interface's garage over it, shown, the level loaded.
struct GarageScene {
    explicit GarageScene(int money, const std::vector<std::string>& owned = {}) {
        for (const std::string& name : owned)
            race.data->AddData("Account.Vehicle." + name, "1", "");
        race.data->AddData("Account.Money", std::to_string(money), "");
        race.data->SaveDataItem("Account", "Account.dat");
        garage = race.garage;
        steering = race.gaming->mTrackEventTrigger.get();
        firstCar = race.player();
        race.Load();
        garage->ShowPanel();
        race.scene.seconds(0.5f);
    }

    GarageItem* card(int i) const { return garage->mItemList[static_cast<std::size_t>(i)].get(); }
    GarageItem* detail() const { return garage->mSelectedItem.get(); }
    // Paths are relative to the garage panel. A path that finds nothing counts as not shown, just
    // like an inactive object, so a renamed object also turns this false.
    bool shown(const std::string& path) const {
        const engine::Transform* t = garage->transform().find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    // Presses through the input system at the object's centre, so the test takes the same route as
    // a finger. A failed assertion leaves only this function, and the calling test carries on.
    void tap(const std::string& path) {
        engine::Transform* t = garage->transform().find(path);
        ASSERT_TRUE(t && t->gameObject().activeInHierarchy()) << path << " is not on screen";
        // The layout is brought up to date first because the tap position comes from the object's
        // screen rectangle.
        engine::UiSystem::current().layoutNow();
        // The tap is set for the coming frame, and the two frames run afterwards let it arrive and
        // take effect before the caller checks anything.
        input.tap(engine::RectTransform::of(t->gameObject()).screenRect().center(),
                  engine::Time::frameCount() + 1);
        race.scene.frames(2);
    }
    void preview(int i) { tap("Body/Card" + std::to_string(i) + "/Preview"); }
    int money() const { return race.data->GetAccountInt("Account.Money"); }

    // Members are destroyed in reverse order, so the race, declared first, outlives the input and
    // the car reference. The plain pointers own nothing.
    PathRaceScene race;
    engine::ScriptedInput input;
    TrackEventTrigger* steering = nullptr;
    GaragePanel* garage = nullptr;
    engine::Ref<PathPlayer> firstCar;
};

// The player's car is the race's entry 0, steered by the drag area, carrying the race camera,
// and stands at its grid place on the level's path.
void ExpectPlayerCarInRace(const GarageScene& s, const std::string& vehicle) {
    // The car is looked up afresh because a purchase or selection replaces the object; a pointer
    // from before the change would not do.
    PathPlayer* car = s.race.player();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->mCarName, vehicle);
    EXPECT_EQ(s.steering->mPathPlayer.get(), car);
    // The manager's main camera has to be the one that belongs to this car, otherwise the view
    // would still hang on the car that was replaced.
    EXPECT_EQ(s.race.manager->mMainCamera.get(), car->mCameraFollow.get());
    EXPECT_FLOAT_EQ(car->mDistanceTravelled, s.race.layout.playerDistance);
    const engine::Vec3 at = car->transform().position();
    // The level is straight, so the distance along the path is also the z coordinate, and x stays
    // at zero.
    EXPECT_NEAR(at.z, s.race.layout.playerDistance, 1e-3f);
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
}

TEST(Garage, TheTableFillsSixCardsWithTheFreeBeetleFirstAndPricesRising) {
    GarageScene s(0);
    ASSERT_EQ(s.garage->mItemList.size(), kTable.size());
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        SCOPED_TRACE(kTable[i].first);
        EXPECT_EQ(s.card(static_cast<int>(i))->mName, kTable[i].first);
        EXPECT_EQ(s.card(static_cast<int>(i))->mPrice, kTable[i].second);
        EXPECT_EQ(s.card(static_cast<int>(i))->mLevel, static_cast<int>(i) + 1);
    }
    // The default account owns and drives the Beetle: no price badge, no shade on its card.
    EXPECT_TRUE(s.card(0)->mIsUnlock);
    EXPECT_FALSE(s.shown("Body/Card0/Preview/PriceBadge"));
    EXPECT_FALSE(s.shown("Body/Card0/Preview/NotOwned"));
    EXPECT_TRUE(s.shown("Body/Card5/Preview/PriceBadge"));
    EXPECT_EQ(s.card(5)->mShowPriceText->text(), "60,000") << "as the buy button shows prices";
    EXPECT_EQ(s.detail()->mNameText->text(), "The Beetle");
    EXPECT_TRUE(s.shown("Body/Detail/Race"));
    EXPECT_FALSE(s.shown("Body/Detail/Buy"));
    EXPECT_EQ(s.garage->mCurrentMoneyText->text(), "0");
    // The garage's first refresh already gave the race the Beetle's car from the garage.
    EXPECT_FALSE(s.firstCar) << "the race's first car was not replaced";
    ExpectPlayerCarInRace(s, "The Beetle");
}

TEST(Garage, APreviewOffersTheBuyButtonFromABalanceEqualToThePriceAndTheVideoBelowIt) {
    struct Case {
        int money;
        bool buy;
    };
    for (const Case c : {Case{8000, true}, Case{7999, false}}) {
        SCOPED_TRACE(c.money);
        GarageScene s(c.money);
        PathPlayer* car = s.race.player();
        s.preview(2);
        EXPECT_EQ(s.shown("Body/Detail/Buy"), c.buy);
        EXPECT_EQ(s.shown("Body/Detail/GetMoney"), !c.buy);
        EXPECT_FALSE(s.shown("Body/Detail/Race"));
        EXPECT_EQ(s.detail()->mNameText->text(), "Road Runner");
        if (c.buy) {
            EXPECT_EQ(s.detail()->mPriceText->text(), "8,000");
        }
        EXPECT_TRUE(s.card(2)->mSelectionImage->gameObject().activeSelf());
        EXPECT_FALSE(s.card(0)->mSelectionImage->gameObject().activeSelf());
        EXPECT_TRUE(Garage3DView::mInstance->mPlayerVehicles[2]->activeSelf());
        EXPECT_FALSE(Garage3DView::mInstance->mPlayerVehicles[0]->activeSelf());
        // A preview of a vehicle not owned changes neither the account nor the car.
        EXPECT_EQ(SavedAccountValue("CurrentVehicle"), "The Beetle");
        EXPECT_EQ(s.money(), c.money);
        EXPECT_EQ(s.race.player(), car);
    }
}

TEST(Garage, BuyingMakesTheVehicleOwnedAndCurrentAndRebuildsThePlayersCar) {
    GarageScene s(10000);
    const engine::Ref<PathPlayer> beetle = s.race.player();
    s.preview(2);
    s.tap("Body/Detail/Buy");
    // Nothing is spent until the confirmation card's buy button is pressed.
    EXPECT_TRUE(s.shown("Body/ConfirmBuy"));
    EXPECT_EQ(s.garage->mConfirmDialog->mPriceText->text(), "8,000");
    EXPECT_EQ(s.garage->mConfirmDialog->mIcon->sprite().texture,
              s.card(2)->mIcon->sprite().texture);
    EXPECT_EQ(SavedAccountValue("Money"), "10000");
    s.tap("Body/ConfirmBuy/Card/Confirm");
    EXPECT_FALSE(s.shown("Body/ConfirmBuy"));
    EXPECT_EQ(s.money(), 2000);
    EXPECT_EQ(SavedAccountValue("Money"), "2000");
    EXPECT_EQ(SavedAccountValue("Vehicle.Road Runner"), "1");
    EXPECT_EQ(SavedAccountValue("CurrentVehicle"), "Road Runner");
    EXPECT_EQ(s.garage->mCurrentMoneyText->text(), "2,000");
    EXPECT_TRUE(s.card(2)->mIsUnlock);
    EXPECT_FALSE(s.shown("Body/Card2/Preview/NotOwned"));
    EXPECT_TRUE(s.shown("Body/Detail/Race"));
    EXPECT_FALSE(s.shown("Body/Detail/Buy"));
    EXPECT_FALSE(beetle) << "the old car is still there";
    ExpectPlayerCarInRace(s, "Road Runner");
    // The new car's camera is the main one, not the preview stage's drawn over it (the level's
    // sky would be painted on the stage's backdrop).
    EXPECT_EQ(engine::Camera::main(), s.race.player()->mMainCamera.get());

    // The new car races: it leaves its grid place once the countdown ends.
    s.race.Start();
    s.race.scene.seconds(1.0f);
    EXPECT_GT(s.race.player()->mDistanceTravelled, s.race.layout.playerDistance + 10.0f);
}

TEST(Garage, PreviewingAnOwnedVehicleSelectsItAtOnce) {
    GarageScene s(0, {"Blue Bolt"});
    const engine::Ref<PathPlayer> beetle = s.race.player();
    s.preview(3);
    EXPECT_EQ(SavedAccountValue("CurrentVehicle"), "Blue Bolt");
    EXPECT_TRUE(s.shown("Body/Detail/Race"));
    EXPECT_FALSE(s.shown("Body/Detail/Buy"));
    EXPECT_FALSE(s.shown("Body/Detail/GetMoney"));
    EXPECT_FALSE(beetle);
    ExpectPlayerCarInRace(s, "Blue Bolt");

    // And back to the Beetle.
    s.preview(0);
    EXPECT_EQ(SavedAccountValue("CurrentVehicle"), "The Beetle");
    ExpectPlayerCarInRace(s, "The Beetle");
}

TEST(Garage, TheVideoPaysAQuarterOfTheDearestOwnedPriceCountedOnce) {
    GarageScene s(100, {"Street Fox", "Road Runner"});
    s.card(1)->mPrice = 8000;  // two owned vehicles share the top price
    EXPECT_EQ(s.garage->GetExpensiveCarPrice(), 8000);
    s.preview(5);
    s.tap("Body/Detail/GetMoney");
    s.race.scene.seconds(0.3f);
    EXPECT_TRUE(s.shown("Body/NotEnoughMoney"));
    EXPECT_EQ(s.garage->mVideoGetMoneyText->text(), "2,000");
    EXPECT_EQ(s.garage->mSelfMoneyText->text(), "100");

    // The video dispatch pays through the garage.
    s.garage->PlayVideoSuccess("");
    s.race.scene.seconds(0.3f);
    EXPECT_EQ(SavedAccountValue("Money"), "2100");
    EXPECT_EQ(s.garage->mCurrentMoneyText->text(), "2,100");
    EXPECT_FALSE(s.shown("Body/NotEnoughMoney"));
    EXPECT_TRUE(s.shown("Body"));
}

TEST(Garage, OwningOnlyFreeVehiclesTheVideoPaysAQuarterOfTenThousand) {
    GarageScene s(0);
    s.garage->PlayVideoSuccess("");
    EXPECT_EQ(SavedAccountValue("Money"), "2500");
}

}  // namespace

TEST(Garage, TheConfirmCardBuysTheVehicleItWasSetUpWith) {
    GarageScene g(5000);
    GarageConfirmDiaolog* confirm = g.garage->mConfirmDialog.get();
    ASSERT_TRUE(confirm);
    confirm->SetupItem(*g.card(1));
    EXPECT_EQ(confirm->mPriceText->text(), "3,000");
    confirm->OnClickConfirmBuyCar();
    EXPECT_EQ(SavedAccountValue("Vehicle.Street Fox"), "1");
    EXPECT_EQ(SavedAccountValue("CurrentVehicle"), "Street Fox");
    EXPECT_EQ(SavedAccountValue("Money"), "2000");
}

TEST(Garage, CancellingTheConfirmationSpendsNothingAndAReopenedGarageShowsNoStaleCard) {
    GarageScene g(5000);
    g.preview(1);
    g.tap("Body/Detail/Buy");
    g.tap("Body/ConfirmBuy/Card/Cancel");
    EXPECT_FALSE(g.shown("Body/ConfirmBuy"));
    EXPECT_EQ(SavedAccountValue("Money"), "5000");
    EXPECT_FALSE(g.card(1)->mIsUnlock);
    EXPECT_TRUE(g.shown("Body/Detail/Buy")) << "the offer stays on the detail card";

    g.tap("Body/Detail/Buy");
    g.garage->OnClickClose();
    g.race.scene.seconds(0.5f);
    g.garage->ShowPanel();
    g.race.scene.seconds(0.5f);
    EXPECT_FALSE(g.shown("Body/ConfirmBuy"));
    EXPECT_EQ(SavedAccountValue("Money"), "5000");
}

// The get-money offer of an unaffordable preview must not outlive the visit: reopened from the
// home screen, the garage shows the current vehicle with its race button.
TEST(Garage, AReopenedGarageOffersTheRaceForTheCurrentVehicleAfterAnUnaffordablePreview) {
    GarageScene g(100);
    g.preview(3);
    ASSERT_TRUE(g.shown("Body/Detail/GetMoney"));
    g.tap("Body/Close");
    g.race.scene.seconds(0.5f);
    ASSERT_FALSE(g.shown("Body"));
    g.race.home->OnClickGarage();
    g.race.scene.seconds(0.5f);
    EXPECT_EQ(g.detail()->mNameText->text(), "The Beetle");
    EXPECT_TRUE(g.shown("Body/Detail/Race"));
    EXPECT_FALSE(g.shown("Body/Detail/GetMoney"));
    EXPECT_FALSE(g.shown("Body/Detail/Buy"));
    EXPECT_TRUE(Garage3DView::mInstance->mPlayerVehicles[0]->activeSelf());
}

// While the garage pops in, its cards take no taps; once it stands they do.
TEST(Garage, ACardTappedWhileTheGarageOpensDoesNothing) {
    GarageScene g(0);
    g.tap("Body/Close");
    g.race.scene.seconds(0.5f);
    g.garage->ShowPanel();
    g.race.scene.frames(2);
    g.preview(2);
    EXPECT_EQ(g.detail()->mNameText->text(), "The Beetle");
    g.race.scene.seconds(0.2f);
    g.preview(2);
    EXPECT_EQ(g.detail()->mNameText->text(), "Road Runner");
}

TEST(Garage, SelectAndBuyBuysOnlyACardNotYetOwned) {
    GarageScene g(20000);
    g.card(2)->OnClickPreview();       // the detail card now offers Road Runner
    g.card(0)->OnClickSelectAndBuy();  // The Beetle is owned: nothing happens
    EXPECT_EQ(SavedAccountValue("Money"), "20000");
    g.card(2)->OnClickSelectAndBuy();
    EXPECT_EQ(SavedAccountValue("Vehicle.Road Runner"), "1");
    EXPECT_EQ(SavedAccountValue("Money"), "12000");
}

TEST(Garage, TheToggleButtonShowsAndHidesThePanelInTurn) {
    GarageScene g(0);
    // Two separately made circles have different textures, so comparing textures tells which of
    // the two the button shows.
    g.garage->mCloseGarageSprite = engine::Sprite::circle(4);
    g.garage->mOpenGarageSprite = engine::Sprite::circle(6);
    g.garage->mGarageButtonImage = g.race.scene.object("Toggle")->addComponent<engine::Image>();
    g.garage->OnClickClose();
    g.race.scene.seconds(0.5f);
    // The flag is true while the panel is closed: it holds here and again after the second press,
    // and it is false while the panel is shown. The first press below relies on this to open the
    // panel.
    ASSERT_TRUE(g.garage->mIsGaragePanelOpen);
    g.garage->OnClickShowGaragePanel();
    g.race.scene.seconds(0.5f);
    EXPECT_TRUE(g.garage->mAnimator->isInState("Shown"));
    EXPECT_FALSE(g.garage->mIsGaragePanelOpen);
    EXPECT_EQ(g.garage->mGarageButtonImage->sprite().texture, g.garage->mCloseGarageSprite.texture);
    g.garage->OnClickShowGaragePanel();
    g.race.scene.seconds(0.5f);
    EXPECT_TRUE(g.garage->mIsGaragePanelOpen);
    // Either state is accepted, so the check does not depend on the hide animation having finished
    // within half a second.
    EXPECT_TRUE(g.garage->mAnimator->isInState("Hiding") ||
                g.garage->mAnimator->isInState("Hidden"))
        << "the second press hides the panel, in state " << g.garage->mAnimator->currentState();
    EXPECT_EQ(g.garage->mGarageButtonImage->sprite().texture, g.garage->mOpenGarageSprite.texture);
}
