// The name field of the home screen in the whole game run headless: the name typed there is
// the one the player's car races under; an empty field races as "Player".
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "tests/src/ui/MainInterface.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
constexpr const char* kNameField = "MainUI/HomePanel/Body/PlayerName";
constexpr const char* kStart = "MainUI/HomePanel/Body/Start";

struct HomeScreen : MainInterface {
    explicit HomeScreen(const TempDataFolder* kept = nullptr)
        : MainInterface("playername", kStart, kept) {}

    void type(const std::string& text) {
        tap(kNameField);
        game.world.service<engine::InputSystem>()->textEntered(text);
        game.driver.runFrames(1);
    }
    // Start, and the countdown's three seconds and "GO!".
    std::string raceName() {
        tap(kStart);
        game.driver.runSeconds(4.5f);
        const PathPlayer* car = PathCarManager::mInstance->PlayerCar();
        return car ? car->mCarName : "<no car>";
    }
    engine::InputField& field() { return *element(kNameField)->getComponent<engine::InputField>(); }
};
}  // namespace

TEST(PlayerName, TheTypedNameIsTheCarsNameAndTheFieldKeepsItShort) {
    HomeScreen home;
    home.type("Quicksilver Queen");
    EXPECT_EQ(home.field().text(), "Quicksil") << "eight characters fit the top bar";
    EXPECT_EQ(home.raceName(), "Quicksil");
    ASSERT_TRUE(MainUI::mInstance->mHomePanel->mIsGameStart);
}

TEST(PlayerName, AnEmptyFieldRacesAsPlayer) {
    HomeScreen home;
    home.type("Zoë");
    home.type(std::string(3, '\b'));
    EXPECT_EQ(home.field().text(), "");
    EXPECT_EQ(home.raceName(), "Player");
}

TEST(PlayerName, TheNameIsKeptForTheNextLaunch) {
    TempDataFolder folder("playername-kept");
    {
        HomeScreen first(&folder);
        first.type("Ada");
        EXPECT_EQ(first.raceName(), "Ada");
    }
    HomeScreen second(&folder);
    EXPECT_EQ(second.field().text(), "Ada");
    EXPECT_EQ(second.raceName(), "Ada");
}
