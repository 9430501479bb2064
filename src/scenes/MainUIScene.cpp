// The main interface's objects. The panels' own layouts belong to the panels' builders; here
// they are placed on the canvas and handed to MainUI. The path race lives here too, beside the
// interface that starts it; the street chase and the track race come in scenes of their own when
// they are the chosen mode.
#include "scenes/MainUIScene.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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
#include "ui/RacePause.h"
#include "ui/StreetHud.h"
#include "ui/TrackDragSteering.h"
#include "ui/kit/UiKit.h"

namespace {
// Puts the chosen mode's race in place. The path race's manager stays for the whole run: for
// the street chase, the track race or the free drive it rests (its level unloaded, its cars and
// camera off) and that mode's scene comes; back on the path, the other scenes go, the path race
// is the current race again and loads its level.
struct RaceSwitch {
    engine::Ref<PathCarManager> path;
    CurrentRace* pathRace = nullptr;  // valid while path is
    std::string streetScene;
    std::function<std::string()> trackScene;
    std::string demoScene;
    engine::Ref<HomePanel> home;
    engine::Ref<GamingPanel> gaming;
    engine::Ref<TrackDragSteering> trackSteering;

    void operator()(RaceMode mode) const {
        ShowControls(mode);
        engine::SceneManager& scenes = engine::World::current().scenes();
        const std::string own = mode == RaceMode::Street                ? streetScene
                                : mode == RaceMode::Track && trackScene ? trackScene()
                                : mode == RaceMode::Demo                ? demoScene
                                                                        : std::string();
        for (engine::Scene* loaded : scenes.loadedScenes()) {
            const std::string& name = loaded->name();
            const bool modeScene = name == streetScene || name == demoScene || IsTrackScene(name) ||
                                   (trackScene && name == trackScene());
            if (modeScene && name != own) scenes.unloadSceneAsync(name);
        }
        if (!own.empty()) {
            RestPathRace(scenes);
            LoadModeScene(scenes, own);
            return;
        }
        if (!path) return;
        CurrentRace::Register(*pathRace);
        const bool started = path->mIsInitComplete || !path->mCurrentScene.empty();
        path->gameObject().setActive(true);
        // A manager that has run loads its level again; a new one does at its start.
        if (started) path->OnClickSwitchScene(engine::LoadMode::Additive);
    }

    // The path race's drag area, the track race's, or the street's steering strip; the progress
    // bar, rank and kills of the races with opponents, or the street's robbery money; the free
    // drive steers on its own arena and shows none of them.
    void ShowControls(RaceMode mode) const {
        const bool street = mode == RaceMode::Street;
        const bool opponents = mode == RaceMode::Path || mode == RaceMode::Track;
        if (trackSteering) trackSteering->gameObject().setActive(mode == RaceMode::Track);
        if (!gaming) return;
        if (gaming->mTrackEventTrigger)
            gaming->mTrackEventTrigger->gameObject().setActive(mode == RaceMode::Path);
        if (gaming->mGamingRocker) gaming->mGamingRocker->gameObject().setActive(street);
        GamingResult* result = gaming->mGamingResult.get();
        if (!result) return;
        if (engine::Transform* bar = result->transform().find("ProgressBar"))
            bar->gameObject().setActive(opponents);
        if (result->mRankingText) result->mRankingText->gameObject().setActive(opponents);
        if (result->mCurrentKillNumText)
            result->mCurrentKillNumText->gameObject().setActive(opponents);
        if (result->mMoneyText) result->mMoneyText->gameObject().setActive(street);
        // The kill count's mark goes with the count; the free drive keeps no level to show.
        const auto show = [&](const char* name, bool shown) {
            if (engine::Transform* part = result->transform().find(name))
                part->gameObject().setActive(shown);
        };
        show("KillIcon", opponents);
        for (const char* level : {"LevelCaption", "Level"})
            show(level, mode != RaceMode::Demo);
    }

    void RestPathRace(engine::SceneManager& scenes) const {
        if (!path) return;
        path->gameObject().setActive(false);
        if (!path->mCurrentScene.empty() && scenes.loadedScene(path->mCurrentScene))
            scenes.unloadSceneAsync(path->mCurrentScene);
    }

    // The home screen's loading cover stays up until the mode's scene stands.
    void LoadModeScene(engine::SceneManager& scenes, const std::string& scene) const {
        if (scenes.loadedScene(scene)) return;
        if (!scenes.isRegistered(scene)) {
            engine::Log::warning("RaceSwitch: there is no scene " + scene);
            return;
        }
        Cover(true);
        std::shared_ptr<engine::SceneOperation> load =
            scenes.loadSceneAsync(scene, engine::LoadMode::Additive);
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
    TrackDragSteering* trackSteering = BuildTrackSteering(gamingBody);
    BuildRaceEndScreens(*gaming, gamingBody);
    BuildPathRaceCrashFigures(*gaming->mGamingResult, gaming->mPathPlayerFail->transform());
    BuildStreetEndScreens(*gaming, gamingBody);
    BuildGhost(gamingBody);
    ui.mGamingPanel = gaming;
    parts.gaming = gaming;
    // The loading cover hides the whole screen, the race display included, so it moves from
    // the home screen to the end of the canvas, after every panel.
    parts.home->mLoadingPanel->transform().setParent(&root, false);
    BuildAdTestScreen(root, ui);
    BuildRacePause();

    const RaceSwitch raceSwitch{parts.race,
                                CurrentRace::Get(),
                                options.streetScene,
                                options.trackScene,
                                options.demoScene,
                                parts.home,
                                gaming,
                                trackSteering};
    if (ModePicker* picker = parts.home->mModePicker.get()) picker->mSwitchRace = raceSwitch;
    raceSwitch(ModePicker::StoredMode());
    return parts;
}

void BuildMainUIScene(engine::Scene&) {
    BuildMainInterface();
}
