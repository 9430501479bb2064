// The main interface's objects. The panels' own layouts belong to the panels' builders; here
// they are placed on the canvas, handed to MainUI and given their show and hide animations.
// The path race lives here too, beside the interface that starts it.
#include "scenes/MainUIScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/PathRaceSetup.h"
#include "ui/GamingPanel.h"
#include "ui/GaragePanel.h"
#include "ui/HomeScreen.h"
#include "ui/MainUI.h"
#include "ui/UiKit.h"

namespace {
using engine::Vec3;

constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;
constexpr float kHiddenScale = 0.92f;

// "ShowPanel" pops the panel's body in, "HidePanel" shrinks it away and switches it off.
engine::AnimatorController PanelController() {
    engine::AnimatorController c;
    const Vec3 small{kHiddenScale, kHiddenScale, 1};
    engine::AnimationClip show;
    show.active("Body", {{0, true}}).scale("Body", {{0, small}, {kShowSeconds, Vec3::one()}});
    engine::AnimationClip hide;
    hide.scale("Body", {{0, Vec3::one()}, {kHideSeconds, small}})
        .active("Body", {{0, true}, {kHideSeconds, false}});
    engine::AnimationClip hidden;
    hidden.active("Body", {{0, false}});
    c.state("Hidden").clip(hidden);
    c.state("Shown").clip(show);
    c.state("Hiding").clip(hide);
    c.transition(engine::AnimatorController::kAnyState, "Shown", "ShowPanel");
    c.transition(engine::AnimatorController::kAnyState, "Hiding", "HidePanel");
    return c;
}

// A panel filling the canvas, hidden until shown, its content under "Body".
template <class T>
T* PlacePanel(engine::Transform& canvas, const std::string& name) {
    engine::GameObject* object = UiKit::Fill(canvas, name);
    UiKit::Fill(object->transform(), "Body");
    auto* panel = object->addComponent<T>();
    auto* animator = object->addComponent<engine::Animator>();
    animator->setController(PanelController());
    panel->mAnimator = animator;
    return panel;
}
}  // namespace

void BuildMainUIScene(engine::Scene&) {
    engine::Canvas* canvas = UiKit::ScreenCanvas("MainUI", 0);
    engine::Transform& root = canvas->transform();
    auto* ui = canvas->gameObject().addComponent<MainUI>();
    // The home screen brings the settings popup it opens.
    BuildHomePanel(root, *ui);
    ui->mGaragePanel = PlacePanel<GaragePanel>(root, "GaragePanel");
    GamingPanel* gaming = PlacePanel<GamingPanel>(root, "GamingPanel");
    engine::Transform& gamingBody = *gaming->transform().find("Body");
    BuildPathRaceHud(*gaming, gamingBody, *BuildPathRace());
    gaming->mPathPlayerFail =
        UiKit::Fill(gamingBody, "PathPlayerFail")->addComponent<PathPlayerFail>();
    gaming->mTrackRankList =
        UiKit::Fill(gamingBody, "TrackRankList")->addComponent<TrackRankList>();
    ui->mGamingPanel = gaming;
}
