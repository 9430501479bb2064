// The main interface's objects. The panels' own layouts belong to the panels' builders; here
// they are placed on the canvas and handed to MainUI. The path race lives here too, beside the
// interface that starts it.
#include "scenes/MainUIScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/GarageScreen.h"
#include "scenes/PathRaceSetup.h"
#include "ui/AdTestScreen.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/GamingPanelLook.h"
#include "ui/GaragePanel.h"
#include "ui/HomeScreen.h"
#include "ui/MainUI.h"
#include "ui/RaceEndScreens.h"
#include "ui/kit/UiKit.h"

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
    BuildRaceEndScreens(*gaming, gamingBody);
    BuildPathRaceCrashFigures(*gaming->mGamingResult, gaming->mPathPlayerFail->transform());
    BuildStreetEndScreens(*gaming, gamingBody);
    ui.mGamingPanel = gaming;
    parts.gaming = gaming;
    BuildAdTestScreen(root, ui);
    return parts;
}

void BuildMainUIScene(engine::Scene&) {
    BuildMainInterface();
}
