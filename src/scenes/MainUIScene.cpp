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
#include "ui/UiKit.h"

void BuildMainUIScene(engine::Scene&) {
    engine::Canvas* canvas = UiKit::ScreenCanvas("MainUI", 0);
    engine::Transform& root = canvas->transform();
    auto* ui = canvas->gameObject().addComponent<MainUI>();
    // The home screen brings the settings popup it opens.
    BuildHomePanel(root, *ui);
    ui->mGaragePanel = BuildGaragePanel(root, *ui);
    GamingPanel* gaming = PlacePanel<GamingPanel>(root, "GamingPanel");
    gaming->mAnimator->setController(GamingPanelController());
    engine::Transform& gamingBody = *gaming->transform().find("Body");
    BuildPathRaceHud(*gaming, gamingBody, *BuildPathRace());
    BuildRaceEndScreens(*gaming, gamingBody);
    BuildPathRaceCrashFigures(*gaming->mGamingResult, gaming->mPathPlayerFail->transform());
    BuildStreetEndScreens(*gaming, gamingBody);
    ui->mGamingPanel = gaming;
    BuildAdTestScreen(root, *ui);
}
