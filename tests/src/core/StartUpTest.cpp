// From launch to the main interface through the game's own scenes, the loaders meeting live
// services, and the loading bar's tween.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "content/AudioTemplates.h"
#include "content/path/PathLevels.h"
#include "core/AccountConfig.h"
#include "core/AudioManager.h"
#include "core/AudioManagerLoader.h"
#include "core/DataManager.h"
#include "core/StartUp.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "ui/LoadingPanel.h"
#include "ui/MainUI.h"

namespace {

// The game launched from its first scene on a data folder of its own.
struct Launch {
    // The members exist before this body runs, so reload() drops the preferences of an earlier
    // test and reads those of this launch's own folder. Scenes must be registered before one is
    // loaded by name. The load is only requested here and proceeds as the driver runs, so a test
    // can still store preferences before it calls reachMainInterface().
    explicit Launch(const std::string& language = "") {
        engine::Prefs::reload();
        StartUp::SetLanguageOverride(language);
        RegisterGameScenes(s.world);
        s.world.scenes().loadSceneAsync(kFirstSceneName);
    }
    // The override and the current language outlive the world, so without these resets the next
    // test would start in this one's language.
    ~Launch() {
        StartUp::SetLanguageOverride("");
        engine::Localization::reset();
    }

    // Runs until the main interface has taken over from the loading scene.
    bool reachMainInterface() {
        return s.driver.runUntil(
            [this] {
                // MainUI appears while the loading scene may still be there, so the wait also
                // covers its unloading. Without success within the limit of 600, runUntil()
                // returns false.
                return MainUI::mInstance && !s.world.scenes().loadedScene(kLoadGameSceneName);
            },
            600);
    }
    // A missing log reads as an empty string, so a search in it fails as an ordinary expectation.
    std::string analyticsLog() const {
        return engine::FileIO::read(data.path() + "/" + engine::AnalyticsSink::kLogFileName)
            .value_or("");
    }

    // Declared before s, so the folder exists before the world is built and is removed after the
    // world is gone.
    TempDataFolder data{"startup"};
    Scenario s;
};

TEST(StartUp, AFirstLaunchReachesTheMainInterfaceWithACompleteAccount) {
    engine::LogCapture log;
    Launch game;
    ASSERT_TRUE(game.reachMainInterface());

    EXPECT_EQ(log.count("path: " + game.data.path()), 1);
    EXPECT_EQ(engine::Localization::currentLanguage(), "Chinese");
    ASSERT_TRUE(DataManager::mInstance);
    // Walks the default table itself, so a row added there is checked without changing this test.
    for (const AccountConfig::AccountDefault& row : AccountConfig::DefaultTable()) {
        const std::string key = "Account." + std::string(row.mKey);
        EXPECT_TRUE(DataManager::mInstance->getDataItemDeep(key)) << key;
    }
    EXPECT_TRUE(engine::FileIO::exists(DataManager::GetSavePath("Account.dat")));

    EXPECT_NE(game.analyticsLog().find("\"load_game\""), std::string::npos);
    EXPECT_EQ(engine::Prefs::getString("first_screen"), "1");
    EXPECT_EQ(log.count("Unload loadgame error : "), 0);

    // What outlives the loading scene, and what it shows now: the interface and, beside it,
    // the first level of the path race.
    std::vector<std::string> loaded;
    for (engine::Scene* scene : game.s.world.scenes().loadedScenes())
        loaded.push_back(scene->name());
    EXPECT_EQ(loaded, (std::vector<std::string>{std::string(kMainUISceneName),
                                                PathLevelSceneNames().front()}));
    ASSERT_TRUE(LoadingPanel::mInstance);
    // The panel outlives its scene and is hidden, not destroyed; later tests show it again for a
    // notice.
    EXPECT_FALSE(LoadingPanel::mInstance->gameObject().activeInHierarchy());
    EXPECT_TRUE(AudioManager::mInstance);
    EXPECT_TRUE(AdManager::mInstance);
    EXPECT_TRUE(AnalyticsManager::mInstance);
    EXPECT_TRUE(AudioManager::mInstance->mBGMAudio->isPlaying());
    // The two loaders end differently: the store is a component on its loader's own object, which
    // therefore has to stay, while the audio manager is made from a template and its loader's
    // object goes.
    EXPECT_NE(game.s.world.find("DataManagerLoader"), nullptr)
        << "the store's loader carries the store";
    EXPECT_EQ(game.s.world.find("AudioManagerLoader"), nullptr);
}

TEST(StartUp, TheLanguageChosenOnTheCommandLineReplacesTheDefault) {
    Launch game("English");
    ASSERT_TRUE(game.reachMainInterface());
    EXPECT_EQ(engine::Localization::currentLanguage(), "English");
    EXPECT_EQ(LoadingPanel::mInstance->mCurrentStep, "Loading main interface");
}

// Chinese first; the player's choice from the settings on every later launch (one the game no
// longer knows is passed over); the command line over both.
TEST(StartUp, TheLaunchLanguageIsChineseThenTheStoredChoiceThenTheCommandLine) {
    struct Case {
        const char* stored;
        const char* flag;
        const char* plays;
    };
    // The stored "English" in the fourth case matters: if the flag were ignored, English would be
    // played instead of Chinese. "Klingon" has to fall through to the default, not stop the
    // launch.
    for (const Case c :
         {Case{"", "", "Chinese"}, Case{"English", "", "English"}, Case{"Klingon", "", "Chinese"},
          Case{"English", "Chinese", "Chinese"}, Case{"", "English", "English"}}) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.flag);
        Launch game(c.flag);
        // Comes after the constructor, whose reload() would drop it, and before the frames that
        // choose the language. An empty string means that nothing is stored, not that an empty
        // choice is.
        if (*c.stored) engine::Prefs::setString(StartUp::kLanguageKey, c.stored);
        ASSERT_TRUE(game.reachMainInterface());
        EXPECT_EQ(engine::Localization::currentLanguage(), c.plays);
    }
}

// The command line names a language in any case; an unknown one is refused with the choices.
TEST(StartUp, TheCommandLineTakesAKnownLanguageAndListsTheChoicesForAnUnknownOne) {
    const auto parse = [](const char* language, std::string* error) {
        const char* argv[] = {"laneclash", "--lang", language};
        return CommandLine::parse(3, const_cast<char**>(argv), error);
    };
    std::string error;
    std::optional<CommandLine> english = parse("english", &error);
    ASSERT_TRUE(english) << error;
    // The language is kept in the spelling the game knows, not as it was typed.
    EXPECT_EQ(english->language, "English");
    EXPECT_FALSE(parse("French", &error));
    EXPECT_EQ(error,
              "there is no interface language \"French\"; --lang takes one of: Chinese, English");
}

TEST(StartUp, TheSavedMusicSwitchIsAppliedWhileLoading) {
    // One folder serves the setup and the launch. The Launch helper would bring a folder of its
    // own, without the save planted here, so the scenes are registered by hand below.
    TempDataFolder data{"music"};
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        {
            // This world must end before the game starts: a store still alive would make the
            // game's loader remove itself, and the saved switch would never be read from disk.
            Scenario first;
            BuildAccountStore();
            DataManager::mInstance->AddData("Account.BGMOn", musicOn ? "True" : "False", "");
            DataManager::mInstance->SaveDataItem("Account", "Account.dat");
        }
        engine::Prefs::reload();
        Scenario s;
        RegisterGameScenes(s.world);
        s.world.scenes().loadSceneAsync(kFirstSceneName);
        ASSERT_TRUE(s.driver.runUntil([] { return MainUI::mInstance != nullptr; }, 600));
        EXPECT_EQ(AudioManager::mInstance->mIsBGMOn, musicOn);
        EXPECT_EQ(AudioManager::mInstance->mBGMAudio->isPlaying(), musicOn);
        // With the music off the source is paused, not merely silent or stopped.
        EXPECT_EQ(AudioManager::mInstance->mBGMAudio->isPaused(), !musicOn);
    }
    // No Launch is used here whose destructor would reset the language.
    engine::Localization::reset();
}

TEST(StartUp, ASecondLoaderMeetsTheLiveServiceAndRemovesOnlyItself) {
    Launch game;
    ASSERT_TRUE(game.reachMainInterface());
    DataManager* store = DataManager::mInstance;
    AudioManager* audio = AudioManager::mInstance;
    const std::string money = store->GetAccountString("Account.Money");

    // The Ref turns false once its object is destroyed, so it can be tested after the frame below;
    // a plain pointer would dangle.
    engine::Ref<engine::GameObject> storeLoader = BuildAccountStore();
    engine::GameObject* audioLoaderObject = game.s.object("AudioManagerLoader");
    audioLoaderObject->addComponent<AudioManagerLoader>()->mAudioManager = AudioManagerTemplate();
    engine::Ref<engine::GameObject> audioLoader = audioLoaderObject;
    game.s.frames(1);

    EXPECT_FALSE(storeLoader);
    EXPECT_FALSE(audioLoader);
    EXPECT_EQ(DataManager::mInstance, store);
    EXPECT_EQ(AudioManager::mInstance, audio);
    // The instance pointers alone would not show a second manager left in the world beside the
    // first.
    EXPECT_EQ(game.s.world.findObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(game.s.world.findObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(store->GetAccountString("Account.Money"), money);
}

TEST(StartUp, TheNoVideoNoticeClosesWithItsButtonAndTakesThePanelAlong) {
    Launch game;
    ASSERT_TRUE(game.reachMainInterface());
    MainUI::mInstance->VideoPlayTry();
    MainUI::mInstance->VideoPlayFailed();  // what the ad manager does without a loaded video
    game.s.frames(1);
    LoadingPanel* panel = LoadingPanel::mInstance;
    ASSERT_TRUE(panel->mNoVideoRoot->activeInHierarchy());

    engine::Transform* close = panel->mNoVideoRoot->transform().find("Card/Close");
    ASSERT_NE(close, nullptr);
    engine::ScriptedInput input;
    // The tap is set for the next frame, since the current one has already run. Its place comes
    // from the button's own rectangle, so a changed layout does not break the test.
    input.tap(engine::RectTransform::of(close->gameObject()).screenRect().center(),
              game.s.world.clock().frameCount() + 1);
    game.s.frames(3);
    // activeSelf() is asked because activeInHierarchy() would also be false if only the panel
    // around the notice had closed.
    EXPECT_FALSE(panel->mNoVideoRoot->activeSelf());
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
}

// A bare loading panel with a bar and a label, in English.
struct Bar {
    // The bar and the label are attached before the first frame, so the panel has them when it
    // starts running.
    Bar() {
        engine::Localization::setCurrentLanguage("English");
        panel = s.object("LoadingPanel")->addComponent<LoadingPanel>();
        panel->mProgressBar = s.object("Bar")->addComponent<engine::Image>();
        panel->mProgressText = s.object("Label")->addComponent<engine::Text>();
        s.frames(1);
    }
    ~Bar() { engine::Localization::reset(); }
    Scenario s;
    // Owned by the world in s; valid as long as s is.
    LoadingPanel* panel = nullptr;
};

TEST(LoadingBar, ANewTargetReplacesTheRunningTweenForGood) {
    Bar bar;
    bar.panel->mSpeed = 1.0f;
    bar.panel->UpdateProgress(0.9f, "load_main_ui");  // 0.9 s
    bar.s.frames(6);
    const float reached = bar.panel->mCurrentPercent;
    // Proves that the first tween was already moving the bar; otherwise replacing it would show
    // nothing.
    ASSERT_GT(reached, 0.0f);
    bar.panel->UpdateProgress(0.2f, "load_main_ui");  // ends long before the first would
    // Longer than the 0.9 s of the first tween, so had it survived it would have finished by now
    // and left the bar at 0.9.
    bar.s.seconds(1.5f);
    EXPECT_FLOAT_EQ(bar.panel->mCurrentPercent, 0.2f)
        << "the first tween would have carried the bar on to 0.9";
    EXPECT_FALSE(engine::Tweens::isTweening(LoadingPanel::kPercentTweenId));
    EXPECT_EQ(bar.panel->mProgressText->text(), "Loading main interface : 20%");
}

TEST(LoadingBar, AMoveOfZeroLengthShowsTheTargetAtOnce) {
    Bar bar;
    bar.panel->UpdatePercent(0.99f);
    // Empties the label after the bar is placed, so the text checked below must come from
    // UpdateProgress(), although the distance from 0.99 to 0.99 is zero.
    bar.panel->mProgressText->setText("");
    bar.panel->UpdateProgress(0.99f, "load_main_ui");
    bar.s.frames(1);
    EXPECT_EQ(bar.panel->mProgressText->text(), "Loading main interface : 99%");
    EXPECT_FLOAT_EQ(bar.panel->mProgressBar->fillAmount(), 0.99f);
    EXPECT_FALSE(engine::Tweens::isTweening(LoadingPanel::kPercentTweenId));
}

}  // namespace
