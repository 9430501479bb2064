// The settings popup and its three switches as the player flips them, across a restart, the
// language for the next launch, and the developer money panel behind its switch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "core/StartUp.h"
#include "engine/core/Prefs.h"
#include "engine/text/Localization.h"
#include "support/TempDataFolder.h"
#include "tests/src/ui/HomeScene.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"

namespace {

// The tests tap elements of a HomeScene by path, then compare what the panel shows with the live
// game state and the saved values. Each test keeps its scenes over a TempDataFolder declared
// before them, so the folder outlives every scene that uses it. A second scene over the same
// folder plays the part of a restart. DeveloperSwitch works through an environment variable, so it
// has to be in place before the scene it should affect is built.
TEST(SettingPanel, TheGearOpensTheSettingsAndCloseShutsThem) {
    TempDataFolder data("settings");
    HomeScene s;
    EXPECT_FALSE(s.shown("Setting"));
    s.tap("Body/SettingButton");
    EXPECT_TRUE(s.home->mIsSettingOn);
    EXPECT_TRUE(s.shown("Setting"));
    s.tap("Setting/Card/Close");
    EXPECT_FALSE(s.home->mIsSettingOn);
    EXPECT_FALSE(s.shown("Setting"));
    EXPECT_TRUE(s.shown("Body/Start")) << "the home screen stays";
}

TEST(SettingPanel, EachSwitchFlipsItsPictureAndTheAccountAndKeepsItAfterARestart) {
    struct Case {
        const char* button;
        const char* key;
        // Pointers to members let one loop body read a different image and sprite pair for each
        // switch; they are applied to the panel of whichever scene is passed in.
        engine::Ref<engine::Image> SettingPanel::*image;
        engine::Sprite SettingPanel::*on;
        engine::Sprite SettingPanel::*off;
        std::function<bool(HomeScene&)> live;  // the state the game acts on
    };
    using P = SettingPanel;
    const std::vector<Case> cases = {
        {"BGM", "BGMOn", &P::mBGMImage, &P::mBGMOn, &P::mBGMOff,
         [](HomeScene& s) { return s.audio->mIsBGMOn; }},
        {"Sound", "AudioOn", &P::mSoundImage, &P::mSoundOn, &P::mSoundOff,
         [](HomeScene& s) { return s.audio->mIsAudioOn; }},
        {"Vibrate", "VibrateOn", &P::mVibrateImage, &P::mVibrateOn, &P::mVibrateOff,
         [](HomeScene& s) { return s.data->GetAccountBool("Account.VibrateOn"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TempDataFolder data("settings");
        const std::string path = std::string("Setting/Card/") + c.button;
        auto picture = [&](HomeScene& s) { return ((*s.setting).*c.image)->sprite().texture; };
        auto on = [&](HomeScene& s) { return ((*s.setting).*c.on).texture; };
        auto off = [&](HomeScene& s) { return ((*s.setting).*c.off).texture; };
        {
            // This block destroys the first scene before the second is built, so the later checks
            // can only rest on what was saved, not on objects still alive.
            HomeScene s;
            s.tap("Body/SettingButton");
            EXPECT_EQ(picture(s), on(s)) << "on at first";
            s.tap(path);
            EXPECT_EQ(picture(s), off(s));
            EXPECT_FALSE(c.live(s));
            // Read while the scene is still up: the tap itself must save, without waiting for the
            // panel or the scene to close.
            EXPECT_EQ(SavedAccountValue(c.key), "False");
        }
        HomeScene restarted;
        // Checked before the settings are opened, so the saved choice has to take effect without
        // the panel's help.
        EXPECT_FALSE(c.live(restarted));
        restarted.tap("Body/SettingButton");
        EXPECT_EQ(picture(restarted), off(restarted));
        restarted.tap(path);
        EXPECT_EQ(picture(restarted), on(restarted));
        EXPECT_TRUE(c.live(restarted));
        EXPECT_EQ(SavedAccountValue(c.key), "True") << "pressing twice restores it";
    }
}

// The developer switch is read when the home screen is built.
class DeveloperSwitch {
  public:
    // Both branches act, so a value inherited from the shell cannot decide the outcome; the last
    // argument of setenv overwrites an existing one.
    explicit DeveloperSwitch(bool on) {
        if (on)
            setenv("LANECLASH_DEVELOPER", "1", 1);
        else
            unsetenv("LANECLASH_DEVELOPER");
    }
    // Two switches must not overlap, because the end of either removes the variable for both.
    ~DeveloperSwitch() { unsetenv("LANECLASH_DEVELOPER"); }
};

// The language button picks the next launch's language; what is on screen was made in the
// current one and says so until then.
TEST(SettingPanel, TheLanguageButtonChoosesTheLanguageOfTheNextLaunch) {
    TempDataFolder data("settings");
    HomeScene s;
    engine::Localization::setCurrentLanguage("Chinese");  // as the start scene sets it
    SettingPanel& setting = *MainUI::mInstance->mSettingPanel;
    s.tap("Body/SettingButton");
    EXPECT_EQ(setting.mLanguageText->text(), "中文");
    EXPECT_FALSE(s.shown("Setting/Card/LanguageNote"));

    s.tap("Setting/Card/Language");
    EXPECT_EQ(engine::Prefs::getString(StartUp::kLanguageKey), "English");
    EXPECT_EQ(setting.mLanguageText->text(), "English");
    EXPECT_TRUE(s.shown("Setting/Card/LanguageNote"));
    EXPECT_EQ(engine::Localization::currentLanguage(), "Chinese");

    s.tap("Setting/Card/Language");
    EXPECT_EQ(engine::Prefs::getString(StartUp::kLanguageKey), "Chinese");
    // The note follows the difference between saved and current language: Chinese against English
    // shows it, Chinese against Chinese hides it again.
    EXPECT_FALSE(s.shown("Setting/Card/LanguageNote"));
    // The current language is static and would otherwise carry over into later tests in the same
    // process.
    engine::Localization::reset();
}

TEST(TestPanel, OnlyTheDeveloperSwitchBringsTheMoneyPanel) {
    TempDataFolder data("testpanel");
    {
        DeveloperSwitch off(false);
        HomeScene s;
        EXPECT_FALSE(s.element("Body/Developer"));
        EXPECT_FALSE(s.element("Body/TestPanel"));
    }
    DeveloperSwitch on(true);
    // 1500 is the starting money: 1500 + 10000 + 1000 gives the 12500 expected below in the home
    // label, the saved account and the garage label.
    HomeScene s({}, 1500);
    EXPECT_FALSE(s.shown("Body/TestPanel"));
    s.tap("Body/Developer");
    s.tap("Body/TestPanel/CoinUp10000");
    s.tap("Body/TestPanel/CoinUp1000");
    EXPECT_EQ(s.moneyShown(), "12,500");
    EXPECT_EQ(SavedAccountValue("Money"), "12500");
    EXPECT_EQ(s.garage->mCurrentMoneyText->text(), "12,500");
}

}  // namespace
