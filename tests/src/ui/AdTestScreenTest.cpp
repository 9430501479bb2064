// The developer ad panel in the whole game run headless: reached by eleven quick taps in the
// settings card, it takes a test-device id and hands it to the ad network's test suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSystem.h"
#include "services/ADTestPanel.h"
#include "services/AdManager.h"
#include "support/HeadlessGame.h"
#include "tests/src/ui/MainInterface.h"

namespace {

constexpr const char* kSettingButton = "MainUI/HomePanel/Body/SettingButton";
constexpr const char* kTapArea = "MainUI/HomePanel/Setting/Card/ADTest";
constexpr const char* kPanel = "MainUI/ADTestPanel";

// The developer ad panel's own steps on top of the main interface.
// The first hidden tap a second after the home screen shows starts a count of its own.
struct AdTestScreen : MainInterface {
    AdTestScreen() : MainInterface("adtestscreen", kSettingButton) {}

    void openSettings() {
        tap(kSettingButton);
        game.driver.runSeconds(0.5f);  // the card pops in
    }
    // Taps the hidden area that many times, each 2 frames after the one before.
    void tapHidden(int times) {
        for (int i = 0; i < times; ++i)
            tap(kTapArea);
    }
    engine::AdNetwork& network() { return *game.world.service<engine::AdNetwork>(); }
};

}  // namespace

TEST(AdTestScreen, ElevenQuickTapsInTheSettingsCardOpenTheDeveloperPanel) {
    AdTestScreen ui;
    ASSERT_TRUE(ui.onScreen(kSettingButton)) << "the home screen never came up";
    ASSERT_TRUE(ui.element(kPanel));
    ui.openSettings();

    ui.tapHidden(10);
    EXPECT_FALSE(ui.shown(kPanel)) << "ten taps are not enough";
    ui.game.driver.runSeconds(0.5f);
    ui.tapHidden(10);
    EXPECT_FALSE(ui.shown(kPanel)) << "a pause starts the count again";
    ui.tapHidden(1);
    EXPECT_TRUE(ui.shown(kPanel));
    EXPECT_TRUE(ui.onScreen(kPanel + std::string("/Card/TestSuite"))) << "drawn over the rest";

    ui.tap(kPanel + std::string("/Card/Close"));
    EXPECT_FALSE(ui.shown(kPanel));
    EXPECT_TRUE(ui.shown("MainUI/HomePanel/Setting")) << "closing goes back to the settings";
}

TEST(AdTestScreen, ATypedDeviceIdGoesToTheNetworksTestSuite) {
    AdTestScreen ui;
    ui.openSettings();
    ui.tapHidden(11);
    ASSERT_TRUE(ui.shown(kPanel));
    auto* panel = ui.element(kPanel)->getComponent<ADTestPanel>();
    ASSERT_TRUE(AdManager::mInstance);
    EXPECT_EQ(AdManager::mInstance->mDebugText, panel->mText) << "the panel shows the ad notes";
    const std::string card = kPanel + std::string("/Card/");

    ui.tap(card + "TestSuite");
    ASSERT_TRUE(ui.network().testSuiteOpen());
    EXPECT_EQ(ui.network().testSuiteLines().at(1), "Test devices: none")
        << "an empty field names no device";
    ui.tap("AdCanvas/TestSuite/Close");
    ASSERT_FALSE(ui.network().testSuiteOpen());

    const std::string id = "33BE2250B43518CCDA7DE426D04EE231";
    ui.tap(card + "DeviceId");
    ASSERT_TRUE(panel->mInputField->isFocused());
    ui.game.world.service<engine::InputSystem>()->textEntered(id + "X");
    ui.game.driver.runFrames(1);
    ui.input.press(engine::Key::Backspace, engine::Time::frameCount() + 1);
    ui.game.driver.runFrames(2);
    EXPECT_EQ(panel->mInputField->text(), id);

    ui.tap(card + "TestSuite");
    EXPECT_FALSE(panel->mInputField->isFocused()) << "the press on the button ended the edit";
    ASSERT_TRUE(ui.network().testSuiteOpen());
    const std::vector<std::string> lines = ui.network().testSuiteLines();
    EXPECT_EQ(lines.at(0), "Mediation test suite: " + AdManager::mInstance->mAndroidAppID);
    EXPECT_EQ(lines.at(1), "Test devices: " + id);
}
