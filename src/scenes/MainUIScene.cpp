// The main interface's objects. The panels' own layouts belong to the panels' builders; here
// they are placed on the canvas and handed to MainUI. The path race lives here too, beside the
// interface that starts it; the street chase comes in its own scene when it is the chosen mode.
#include "scenes/MainUIScene.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/TrackEventTrigger.h"
#include "race/CurrentRace.h"
#include "scenes/GarageScreen.h"
#include "scenes/GhostSetup.h"
#include "scenes/PathRaceSetup.h"
#include "ui/AdTestScreen.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/GamingPanelLook.h"
#include "ui/GamingResult.h"
#include "ui/GamingRocker.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/HomeScreen.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/RaceEndScreens.h"
#include "ui/StreetHud.h"
#include "ui/kit/UiKit.h"

namespace {
// Puts the chosen mode's race in place. The path race's manager stays for the whole run: for
// the street it rests (its level unloaded, its cars and camera off) and the street scene comes;
// back on the path, the street scene goes, the path race is the current race again and loads
// its level.
struct RaceSwitch {
    engine::Ref<PathCarManager> path;
    CurrentRace* pathRace = nullptr;  // valid while path is
    std::string streetScene;
    engine::Ref<HomePanel> home;
    engine::Ref<GamingPanel> gaming;

    void operator()(RaceMode mode) const {
        const bool street = mode == RaceMode::Street;
        ShowControls(street);
        engine::SceneManager& scenes = engine::World::current().scenes();
        if (street) {
            RestPathRace(scenes);
            LoadStreet(scenes);
            return;
        }
        if (scenes.loadedScene(streetScene)) scenes.unloadSceneAsync(streetScene);
        if (!path) return;
        CurrentRace::Register(*pathRace);
        const bool started = path->mIsInitComplete || !path->mCurrentScene.empty();
        path->gameObject().setActive(true);
        // A manager that has run loads its level again; a new one does at its start.
        if (started) path->OnClickSwitchScene(engine::LoadMode::Additive);
    }

    // The path race's drag area, progress bar, rank and kills, or the street's steering strip
    // and robbery money.
    void ShowControls(bool street) const {
        if (!gaming) return;
        if (gaming->mTrackEventTrigger) gaming->mTrackEventTrigger->gameObject().setActive(!street);
        if (gaming->mGamingRocker) gaming->mGamingRocker->gameObject().setActive(street);
        GamingResult* result = gaming->mGamingResult.get();
        if (!result) return;
        if (engine::Transform* bar = result->transform().find("ProgressBar"))
            bar->gameObject().setActive(!street);
        if (result->mRankingText) result->mRankingText->gameObject().setActive(!street);
        if (result->mCurrentKillNumText)
            result->mCurrentKillNumText->gameObject().setActive(!street);
        if (result->mMoneyText) result->mMoneyText->gameObject().setActive(street);
    }

    void RestPathRace(engine::SceneManager& scenes) const {
        if (!path) return;
        path->gameObject().setActive(false);
        if (!path->mCurrentScene.empty() && scenes.loadedScene(path->mCurrentScene))
            scenes.unloadSceneAsync(path->mCurrentScene);
    }

    // The home screen's loading cover stays up until the street stands.
    void LoadStreet(engine::SceneManager& scenes) const {
        if (scenes.loadedScene(streetScene)) return;
        if (!scenes.isRegistered(streetScene)) {
            engine::Log::warning("RaceSwitch: there is no street scene " + streetScene);
            return;
        }
        Cover(true);
        std::shared_ptr<engine::SceneOperation> load =
            scenes.loadSceneAsync(streetScene, engine::LoadMode::Additive);
        engine::Ref<HomePanel> cover = home;
        load->onCompleted([cover] {
            if (cover && cover->mLoadingPanel) cover->mLoadingPanel->gameObject().setActive(false);
        });
    }

    void Cover(bool shown) const {
        if (home && home->mLoadingPanel) home->mLoadingPanel->gameObject().setActive(shown);
    }
};
}  // namespace

MainInterfaceParts BuildMainInterface(const MainInterfaceOptions& options) {
    engine::Canvas* canvas = UiKit::ScreenCanvas("MainUI", 0);
    engine::Transform& root = canvas->transform();
    MainInterfaceParts parts;
    parts.ui = canvas->gameObject().addComponent<MainUI>();
    MainUI& ui = *parts.ui;
    // The home screen brings the settings popup it opens.
    parts.home = BuildHomePanel(root, ui);
    parts.setting = ui.mSettingPanel.get();
    parts.garage = BuildGaragePanel(root, ui);
    ui.mGaragePanel = parts.garage;
    GamingPanel* gaming = PlacePanel<GamingPanel>(root, "GamingPanel");
    parts.race = options.race ? options.race() : BuildPathRace();
    gaming->mAnimator->setController(GamingPanelController());
    engine::Transform& gamingBody = *gaming->transform().find("Body");
    BuildPathRaceHud(*gaming, gamingBody, *parts.race);
    BuildStreetHud(*gaming, gamingBody);
    BuildRaceEndScreens(*gaming, gamingBody);
    BuildPathRaceCrashFigures(*gaming->mGamingResult, gaming->mPathPlayerFail->transform());
    BuildStreetEndScreens(*gaming, gamingBody);
    BuildGhost(gamingBody);
    ui.mGamingPanel = gaming;
    parts.gaming = gaming;
    BuildAdTestScreen(root, ui);

    const RaceSwitch raceSwitch{parts.race, CurrentRace::Get(), options.streetScene, parts.home,
                                gaming};
    if (ModePicker* picker = parts.home->mModePicker.get()) picker->mSwitchRace = raceSwitch;
    raceSwitch(ModePicker::StoredMode());
    return parts;
}

void BuildMainUIScene(engine::Scene&) {
    BuildMainInterface();
}
