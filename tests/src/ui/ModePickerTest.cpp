// The home screen's mode picker with the main interface, a path race without a level, and a
// street scene and a track scene that hold recording races; and the home step of a won street
// level.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/TrackEventTrigger.h"
#include "scenes/DemoRace.h"
#include "scenes/MainUIScene.h"
#include "scenes/VehicleDemoSetup.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"
#include "tests/src/ui/FakeStreetRace.h"
#include "ui/GamingPanel.h"
#include "ui/GamingResult.h"
#include "ui/GamingRocker.h"
#include "ui/HomePanel.h"
#include "ui/ModePicker.h"
#include "ui/kit/UiKit.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/DemoSetting.h"

namespace {
// Builds the main interface over an empty path race and three registered scenes, then checks that
// the picked mode, the loaded scene, the current race, the controls on show and the stored choice
// change together. A pick goes through OnClickMode and needs a few frames before its scene can be
// checked; OnClickStart then runs the countdown, after which a fake race's journal shows the
// start. The fake managers are reached by static pointers that are set only while such a manager
// exists, so tests look at them after the scene has loaded. The street's home step is tested on
// the same setup, with the account's balance as the result.
constexpr const char* kStreet = "Test/Street";
constexpr const char* kArena = "Test/Arena";
constexpr const char* kTrack = "Test/Track";

// The street scene's manager, standing in for the street chase.
class FakeStreet : public engine::Component {
  public:
    // Set by the constructor, so it is null until the street scene has been loaded; the tests
    // assert it before they use the race.
    static FakeStreet* mInstance;
    FakeStreetRace race;
    FakeStreet() { mInstance = this; }
    ~FakeStreet() override {
        // Cleared only if it still points here: when a new manager is made before the old one is
        // destroyed, the old one must not wipe the new one's pointer.
        if (mInstance == this) mInstance = nullptr;
    }
};
FakeStreet* FakeStreet::mInstance = nullptr;

// The track scene's manager, standing in for the track race: steered by a target.
class FakeTrack : public engine::Component {
  public:
    // Adds a steering target and a lane band to the recording race. With this race current, the
    // tests expect the track's own drag area and neither the path's drag area nor the strip.
    class Race : public FakeStreetRace {
      public:
        std::optional<float> SteeringTarget() const override { return target; }
        void SetSteeringTarget(float x) override { target = x; }
        std::optional<engine::Vec2> LaneBand() const override { return engine::Vec2{-5, 5}; }
        // Starts at 0, the middle of the band from -5 to 5. The getter wraps it in an optional
        // that is never empty, so this race always reports a target.
        float target = 0.0f;
    };
    static FakeTrack* mInstance;
    Race race;
    FakeTrack() { mInstance = this; }
    ~FakeTrack() override {
        if (mInstance == this) mInstance = nullptr;
    }
};
FakeTrack* FakeTrack::mInstance = nullptr;

// One launch of the home screen on its own data folder. The folder is declared before the scene,
// so it is made first and destroyed last, and the scene has its folder for its whole life.
struct PickerScene {
    TempDataFolder folder{"picker"};
    Scenario scene;
    DataManager* data = nullptr;
    MainInterfaceParts parts;
    ModePicker* picker = nullptr;

    // `stored`: the choice an earlier launch left in the preference store.
    explicit PickerScene(std::optional<std::string> stored = std::nullopt) {
        // Drops what an earlier test left in memory. The choice is then written, saved and read
        // again, so the picker gets it from the store as it would at a later launch.
        engine::Prefs::reload();
        if (stored) engine::Prefs::setString(ModePicker::kModeKey, *stored);
        engine::Prefs::save();
        engine::Prefs::reload();
        // The scenes are registered before the interface is built, because a stored mode loads its
        // scene during launch.
        scene.world.scenes().registerScene(kStreet, [](engine::Scene&) {
            engine::createObject("StreeManager")->addComponent<FakeStreet>();
        });
        // The arena is built by the demo's own scene builder and not by a fake, so its test can
        // reach a real DemoRace and its car.
        scene.world.scenes().registerScene(kArena, BuildVehicleDemoScene);
        scene.world.scenes().registerScene(kTrack, [](engine::Scene&) {
            engine::createObject("TrackCarManager")->addComponent<FakeTrack>();
        });
        engine::GameObject* store = scene.object("DataManager");
        data = store->addComponent<DataManager>();
        store->addComponent<AccountConfig>()->OnLoadedConverter();
        scene.world.beginConstruction();
        // The path race is only a manager object without a level. It is made through a callback,
        // while the other modes are given as scene names, the track's through a function.
        parts = BuildMainInterface(
            {.race =
                 [] {
                     return engine::createObject("PathCarManager")->addComponent<PathCarManager>();
                 },
             .streetScene = kStreet,
             .trackScene = [] { return std::string(kTrack); },
             .demoScene = kArena});
        scene.world.endConstruction();
        picker = parts.home->mModePicker.get();
        // Gives the launch, including the scene of a stored mode, time to settle; tests check the
        // result right after construction.
        scene.frames(3);
    }
    ~PickerScene() { engine::Prefs::reload(); }

    bool streetLoaded() { return scene.world.scenes().loadedScene(kStreet) != nullptr; }
    bool arenaLoaded() { return scene.world.scenes().loadedScene(kArena) != nullptr; }
    bool trackLoaded() { return scene.world.scenes().loadedScene(kTrack) != nullptr; }
    // Looks at the area's own switch and not at the whole hierarchy, since the checks are made at
    // home, where the race display around it need not be on show. An area that is not found counts
    // as hidden.
    bool trackDragShown() const {
        const engine::Transform* area = parts.gaming->transform().find("Body/TrackDragArea");
        return area && area->gameObject().activeSelf();
    }
    // The path race is put to rest by switching its object off. It is not destroyed, so parts.race
    // stays usable while another mode is chosen.
    bool pathResting() const { return !parts.race->gameObject().activeSelf(); }
    bool stripShown() const { return parts.gaming->mGamingRocker->gameObject().activeSelf(); }
    bool dragShown() const { return parts.gaming->mTrackEventTrigger->gameObject().activeSelf(); }
    // A part of the race display's status line is shown.
    bool statusShown(const char* part) const {
        // A name that finds nothing gives the same answer as a part that is switched off.
        const engine::Transform* found = parts.gaming->mGamingResult->transform().find(part);
        return found && found->gameObject().activeSelf();
    }
    std::string levelText() const { return parts.home->mLevelText->text(); }
    // The mode's number is the index into the cards, so the cards must stand in the order of
    // RaceMode.
    engine::Color card(RaceMode mode) const {
        return picker->mModeCards[static_cast<int>(mode)]->color();
    }
};
}  // namespace

// With no choice in the store, both the picker and StoredMode fall back to the path race, and no
// street scene is loaded.
TEST(ModePicker, ANewPlayerIsOnThePathRace) {
    PickerScene s;
    ASSERT_NE(s.picker, nullptr);
    EXPECT_EQ(s.picker->mRaceMode, RaceMode::Path);
    EXPECT_EQ(ModePicker::StoredMode(), RaceMode::Path);
    EXPECT_FALSE(s.streetLoaded());
    EXPECT_FALSE(s.pathResting());
    EXPECT_TRUE(s.dragShown());
    EXPECT_FALSE(s.stripShown());
    EXPECT_FALSE(s.parts.gaming->mGamingResult->mMoneyText->gameObject().activeSelf())
        << "the path race has no robbery money";
    EXPECT_EQ(s.levelText(), UiKit::Term("home_level", "1"));
    // The chosen card has the accent colour and one that is not chosen the plain surface colour.
    EXPECT_EQ(s.card(RaceMode::Path), UiKit::Palette::kAccent);
    EXPECT_EQ(s.card(RaceMode::Street), UiKit::Palette::kSurfaceLight);
}

TEST(ModePicker, AStoredChoiceComesBackAtLaunchAndAnUnknownOneIsThePathRace) {
    {
        // The block ends this launch, with its scene and manager, before the next one is built on
        // the same static pointers.
        PickerScene s("street");
        EXPECT_EQ(s.picker->mRaceMode, RaceMode::Street);
        EXPECT_TRUE(s.streetLoaded());
        EXPECT_TRUE(s.pathResting());
        ASSERT_NE(FakeStreet::mInstance, nullptr);
        // Compares addresses: the current race must be the very object held by the loaded scene's
        // manager.
        EXPECT_EQ(CurrentRace::Get(), &FakeStreet::mInstance->race);
        EXPECT_TRUE(s.stripShown());
        EXPECT_FALSE(s.dragShown());
        EXPECT_EQ(s.levelText(), UiKit::Term("home_level_street", "1"));
    }
    // Unlike a new player's missing key, these texts are really in the store. Neither names a
    // mode, so both must lead to the path race without loading a scene.
    for (const char* stored : {"garbage", ""}) {
        PickerScene s(std::string{stored});
        EXPECT_EQ(s.picker->mRaceMode, RaceMode::Path) << stored;
        EXPECT_FALSE(s.streetLoaded()) << stored;
    }
}

TEST(ModePicker, StartStartsTheChosenModeAndPickingSwapsTheRaces) {
    PickerScene s;
    s.picker->OnClickMode(static_cast<int>(RaceMode::Street));
    s.scene.frames(3);
    // The choice is stored by the pick itself; no race has been started yet.
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "street");
    ASSERT_TRUE(s.streetLoaded());
    ASSERT_NE(FakeStreet::mInstance, nullptr);
    FakeStreetRace& street = FakeStreet::mInstance->race;
    EXPECT_EQ(CurrentRace::Get(), &street);
    EXPECT_TRUE(s.pathResting());
    EXPECT_TRUE(s.stripShown());
    EXPECT_FALSE(s.parts.home->mLoadingPanel->gameObject().activeSelf()) << "the cover is gone";

    s.parts.home->OnClickStart();
    // Long enough for the countdown to end, which is when the race gets its start.
    s.scene.seconds(4.0f);
    EXPECT_TRUE(s.parts.home->mIsGameStart);
    // The journal holds exactly one entry, so picking the mode sent the race nothing that it
    // records and the countdown started it once.
    EXPECT_EQ(street.journal, std::vector<std::string>{"StartRace"});

    // Cleared by hand, as if the race had been left, so that the next pick is made from the home
    // screen.
    s.parts.home->mIsGameStart = false;
    s.picker->OnClickMode(static_cast<int>(RaceMode::Path));
    s.scene.frames(3);
    // Going back to the path race unloads the street scene and wakes the resting race object,
    // which becomes current again.
    EXPECT_FALSE(s.streetLoaded());
    EXPECT_NE(CurrentRace::Get(), nullptr) << "the path race is the current race again";
    EXPECT_FALSE(s.pathResting());
    EXPECT_TRUE(s.dragShown());
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "path");
}

// The track race comes in its own scene, steered by its own drag area, and is the choice of
// the next launch; picking another mode takes its scene away.
TEST(ModePicker, TheTrackRaceIsPickedStartedAndRememberedLikeTheStreet) {
    {
        PickerScene s;
        s.picker->OnClickMode(static_cast<int>(RaceMode::Track));
        s.scene.frames(3);
        EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "track");
        ASSERT_TRUE(s.trackLoaded());
        ASSERT_NE(FakeTrack::mInstance, nullptr);
        FakeTrack::Race& track = FakeTrack::mInstance->race;
        EXPECT_EQ(CurrentRace::Get(), &track);
        EXPECT_TRUE(s.pathResting());
        EXPECT_TRUE(s.trackDragShown());
        // The path and the track each have a drag area of their own, and only the chosen mode's
        // may be on.
        EXPECT_FALSE(s.dragShown());
        EXPECT_FALSE(s.stripShown());
        EXPECT_EQ(s.card(RaceMode::Track), UiKit::Palette::kAccent);
        // The track shares the path race's level caption, whereas the street has a term of its
        // own.
        EXPECT_EQ(s.levelText(), UiKit::Term("home_level", "1"));

        s.parts.home->OnClickStart();
        s.scene.seconds(4.0f);
        EXPECT_EQ(track.journal, std::vector<std::string>{"StartRace"});
    }
    // A fresh launch, with the choice written to the store by the constructor.
    PickerScene s("track");
    EXPECT_EQ(s.picker->mRaceMode, RaceMode::Track);
    EXPECT_TRUE(s.trackLoaded());
    EXPECT_TRUE(s.pathResting());
    // Goes from one scene mode straight to another, without the path race in between: the old
    // scene must go and the new one come in the same switch.
    s.picker->OnClickMode(static_cast<int>(RaceMode::Street));
    s.scene.frames(3);
    EXPECT_FALSE(s.trackLoaded());
    EXPECT_TRUE(s.streetLoaded());
    EXPECT_FALSE(s.trackDragShown());
}

// A won street level, as the escape screen's home button pays it, twice in a row.
TEST(StreetHomeStep, PaysEachLevelsHaulOnceAndShowsTheNextLevelCountedFromOne) {
    PickerScene s("street");
    ASSERT_NE(FakeStreet::mInstance, nullptr);
    FakeStreetRace& street = FakeStreet::mInstance->race;
    GamingPanel& gaming = *s.parts.gaming;
    GamingResult& result = *gaming.mGamingResult;
    // A balance that differs from every haul below, so the sums show whether it was added to or
    // replaced.
    s.data->AddData("Account.Money", "500", "");

    gaming.StartGame();
    // A street round starts with the bank's money already in the total; robberies are added on
    // top.
    EXPECT_FLOAT_EQ(result.mTotalMoney, GamingResult::kBankMoney);
    result.RobberyMoney(250);
    street.level = 3;                   // the finish raised the street's level from 2
    s.parts.home->mIsGameStart = true;  // as the countdown's end left it
    gaming.OnClickHome();
    // The order matters to the check: the block is reset first, and only then is the race told to
    // go home.
    EXPECT_EQ(street.journal, (std::vector<std::string>{"ResetBlock", "OnClickBackHome"}));
    EXPECT_FALSE(s.parts.home->mIsGameStart) << "home again, no race runs";
    // The haul is the bank's 10000 plus the robbery's 250, added to the 500 held before, which
    // gives 10750.
    EXPECT_EQ(s.data->GetAccountInt("Account.Money"), 500 + 10000 + 250);
    // The race counts levels from zero and the label from one, so level 3 reads as 4.
    EXPECT_EQ(s.levelText(), UiKit::Term("home_level_street", "4"));

    gaming.StartGame();
    result.RobberyMoney(100);
    gaming.OnClickHome();
    // The second haul is 10000 + 100, giving 20850 in all. Had the total run on from the first
    // round, the 10250 would be paid again.
    EXPECT_EQ(s.data->GetAccountInt("Account.Money"), 500 + 10250 + 10100)
        << "the first level's haul is not paid again";
}

TEST(ModePicker, TheFreeDriveLoadsTheArenaWhoseCarWaitsForStart) {
    PickerScene s;
    engine::LogCapture quiet;  // the arena's steering writes a line a frame
    s.picker->OnClickMode(static_cast<int>(RaceMode::Demo));
    s.scene.frames(3);
    EXPECT_EQ(engine::Prefs::getString(ModePicker::kModeKey), "demo");
    ASSERT_TRUE(s.arenaLoaded());
    EXPECT_TRUE(s.pathResting());
    EXPECT_FALSE(s.dragShown());
    EXPECT_FALSE(s.stripShown());
    // The shared status line's parts must be off one by one, because the arena brings its own
    // display.
    for (const char* part : {"Ranking", "Kills", "KillIcon", "LevelCaption", "Level"})
        EXPECT_FALSE(s.statusShown(part)) << part << " over the arena's own display";
    EXPECT_EQ(s.levelText(), UiKit::Term("home_level_demo"));
    // The cast gives null both for another kind of race and for no race, and the assertion then
    // ends the test before the pointer is used.
    auto* arena = dynamic_cast<DemoRace*>(CurrentRace::Get());
    ASSERT_NE(arena, nullptr) << "the arena is the current race";
    ASSERT_TRUE(arena->mCar);
    // Belongs to the arena's scene, so it is not read after the street is picked below.
    const engine::Transform* car = &arena->mCar->transform();
    s.scene.seconds(1.0f);
    // Exact equality is meant: for a whole second at home the car must not move at all.
    EXPECT_EQ(car->position(), DemoSetting::kStartPosition) << "held at home";

    s.parts.home->OnClickStart();
    // Covers the countdown and leaves time to drive more than ten units forward from the start.
    s.scene.seconds(5.0f);
    EXPECT_GT(car->position().z, DemoSetting::kStartPosition.z + 10);

    s.picker->OnClickMode(static_cast<int>(RaceMode::Street));
    s.scene.frames(3);
    EXPECT_FALSE(s.arenaLoaded());
    EXPECT_TRUE(s.streetLoaded());
    // The status line is set anew for each race, so the level that the arena hid is back while the
    // kill icon stays off.
    EXPECT_TRUE(s.statusShown("Level")) << "the street shows its level";
    EXPECT_FALSE(s.statusShown("KillIcon")) << "and counts no kills";
}
