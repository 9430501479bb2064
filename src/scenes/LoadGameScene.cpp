// The loading scene's objects, and the loading panel laid out for a 720 x 1280 portrait screen.
#include "scenes/LoadGameScene.h"

#include "behaviours/RotateSelf.h"
#include "content/AudioTemplates.h"
#include "core/AudioManagerLoader.h"
#include "core/DonotDestory.h"
#include "core/LoadGame.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/AdScreen.h"
#include "services/AnalyticsManager.h"
#include "ui/LoadingPanel.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;

// Drawn over the main interface and the race.
constexpr int kLoadingCanvasOrder = 100;
// The track, the fill and the label's width all use this size, and the fill's sprite is drawn at
// the same numbers cast to whole pixels, so it should stay free of fractions.
constexpr Vec2 kBarSize{560, 36};
// Half the bar's height of 36, which makes both ends full half circles; change the two together.
constexpr int kBarRadius = 18;
// Serves both as the layout size and, cast to int, as the size asked of the disc sprite.
constexpr float kSpinnerSize = 120.0f;
constexpr float kSpinnerTurnRate = -300.0f;  // degrees per second, clockwise

// The logo: a road tile with its lane marks on an amber badge.
engine::Image* BuildLogo(engine::Transform& parent) {
    engine::Image* badge =
        UiKit::Panel(parent, "Icon", {0.5f, 0.5f}, {0, 300}, {200, 200}, Palette::kAccent, 48);
    engine::Image* road = UiKit::Panel(badge->transform(), "Road", {0.5f, 0.5f}, {0, 0}, {116, 164},
                                       Palette::kBackground, 20);
    // The marks sit 48 apart around the road's middle, at 48, 0 and -48. Each is 30 tall, so 18 of
    // road shows between neighbours.
    for (int i = 0; i < 3; ++i) {
        UiKit::Panel(road->transform(), "Lane" + std::to_string(i), {0.5f, 0.5f},
                     {0, 48.0f - 48.0f * static_cast<float>(i)}, {10, 30}, Palette::kText, 5);
    }
    // Road and lane marks are children of the badge, so moving or hiding the returned image takes
    // the whole logo with it.
    return badge;
}

// The bar's fill is its own rounded picture at exactly the bar's size, so cutting it keeps the
// left end round.
void BuildProgress(LoadingPanel& panel, engine::Transform& parent) {
    // Of the height of 110, the track takes 36 at the top and the label 50 at the bottom, which
    // leaves 24 between them.
    engine::GameObject* root =
        UiKit::Element(parent, "Progress", {0.5f, 0.0f}, {0, 200}, {kBarSize.x, 110});
    engine::Image* track = UiKit::Panel(root->transform(), "Track", {0.5f, 1.0f}, {0, 0}, kBarSize,
                                        Palette::kSurface, kBarRadius);
    engine::GameObject* fillObject =
        UiKit::Element(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, kBarSize);
    auto* fill = fillObject->addComponent<engine::Image>();
    fill->setSprite(engine::Sprite::roundedRect(static_cast<int>(kBarSize.x),
                                                static_cast<int>(kBarSize.y), kBarRadius));
    fill->setColor(Palette::kAccent);
    // Filled mode shows only part of the sprite, by the fill amount: at 0.5 a 280 wide piece of
    // the 560 bar would show. It starts at 0, an empty bar.
    fill->setType(engine::ImageType::Filled);
    fill->setFillMethod(engine::FillMethod::Horizontal);
    fill->setFillAmount(0.0f);
    panel.mProgressBar = fill;
    panel.mProgressText = UiKit::Label(root->transform(), "Label", "", {0.5f, 0.0f}, {0, 0},
                                       {kBarSize.x, 50}, 30, Palette::kTextDim);
    // Hiding the root hides track, fill and label at once. The panel's fields are set all the
    // same, so the bar can be prepared while it is out of sight.
    root->setActive(false);  // LoadGame shows it
    panel.mProgressRoot = root;
}

// A ring three quarters drawn, turning: the track, the arc, and a hole in the panel's colour.
void BuildSpinner(LoadingPanel& panel, engine::Transform& parent) {
    engine::GameObject* root =
        UiKit::Element(parent, "Circle", {0.5f, 0.5f}, {0, -120}, {kSpinnerSize, kSpinnerSize});
    // One disc sprite serves all three layers; the smaller hole is the same picture in a smaller
    // rectangle.
    const engine::Sprite disc = engine::Sprite::circle(static_cast<int>(kSpinnerSize));
    auto addDisc = [&](const std::string& name, float size, engine::Color color) {
        auto* image = UiKit::Element(root->transform(), name, {0.5f, 0.5f}, {0, 0}, {size, size})
                          ->addComponent<engine::Image>();
        image->setSprite(disc);
        image->setColor(color);
        return image;
    };
    // Creation order is drawing order here: the arc must come after the track to be seen, and the
    // hole after both to turn the discs into a ring.
    addDisc("Track", kSpinnerSize, Palette::kSurfaceLight);
    engine::Image* arc = addDisc("Arc", kSpinnerSize, Palette::kAccent);
    arc->setType(engine::ImageType::Filled);
    arc->setFillMethod(engine::FillMethod::Radial360);
    arc->setRadialOrigin(engine::RadialOrigin::Top);
    arc->setFillAmount(0.75f);
    // Only the arc turns, so the label stays upright. At 300 degrees per second a full turn takes
    // 1.2 seconds.
    auto* spin = arc->gameObject().addComponent<RotateSelf>();
    spin->mTransform = &arc->gameObject();
    spin->mSpeed = {0, 0, kSpinnerTurnRate};
    // A disc of 92 over one of 120 leaves a ring 14 wide. Its colour has to match the panel
    // background set in BuildLoadingPanel, or the hole shows up as a disc.
    addDisc("Hole", kSpinnerSize - 28.0f, Palette::kBackground);
    UiKit::Label(root->transform(), "Label", engine::Localization::getTerm("loading_wait_video"),
                 {0.5f, 0.5f}, {0, -120}, {560, 50}, 30, Palette::kTextDim);
    root->setActive(false);
    panel.mCircleRoot = root;
}

// A card over a shade, dismissed by its button.
void BuildNoVideo(LoadingPanel& panel, engine::Transform& parent) {
    engine::GameObject* root = UiKit::Fill(parent, "NoVideo");
    engine::Image* shade = root->addComponent<engine::Image>();
    shade->setColor(Palette::kShade);
    engine::Image* card = UiKit::Panel(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {600, 380},
                                       Palette::kSurface, 32);
    UiKit::Label(card->transform(), "Title", engine::Localization::getTerm("no_video_title"),
                 {0.5f, 1.0f}, {0, -36}, {540, 60}, 42, Palette::kAccent);
    engine::Text* message =
        UiKit::Label(card->transform(), "Message", engine::Localization::getTerm("no_video"),
                     {0.5f, 0.5f}, {0, 20}, {520, 120}, 32, Palette::kText);
    message->setWrap(true);
    // The callback keeps a reference to the panel. The button sits below the panel's own object in
    // the tree, so it does not outlast what it refers to.
    UiKit::MakeButton(card->transform(), "Close", engine::Localization::getTerm("close"),
                      {0.5f, 0.0f}, {0, 36}, {300, 90}, Palette::kAccentDark,
                      [&panel] { panel.OnClickCloseNoVideo(); });
    root->setActive(false);
    panel.mNoVideoRoot = root;
}
}  // namespace

LoadingPanel* BuildLoadingPanel() {
    engine::Canvas* canvas = UiKit::ScreenCanvas("LoadingCanvas", kLoadingCanvasOrder);
    // Placed on the canvas, the top of the tree, so that the panel and everything under it are
    // kept together.
    canvas->gameObject().addComponent<DonotDestory>();
    engine::GameObject* object = UiKit::Fill(canvas->transform(), "LoadingPanel");
    auto* panel = object->addComponent<LoadingPanel>();
    // The image is on the panel's own object, so it is drawn behind the logo, texts and bar, which
    // are children.
    auto* background = object->addComponent<engine::Image>();
    background->setColor(Palette::kBackground);
    panel->mBackGround = background;

    engine::Transform& root = object->transform();
    panel->mIcon = BuildLogo(root);
    UiKit::Label(root, "Title", "LANECLASH", {0.5f, 0.5f}, {0, 120}, {680, 120}, 92,
                 Palette::kText);
    UiKit::Label(root, "Tagline", engine::Localization::getTerm("loading_tagline"), {0.5f, 0.5f},
                 {0, 40}, {680, 50}, 32, Palette::kTextDim);
    BuildProgress(*panel, root);
    BuildSpinner(*panel, root);
    // Built last so that its shade and card lie over the logo, the bar and the spinner.
    BuildNoVideo(*panel, root);
    return panel;
}

void BuildLoadGameScene(engine::Scene&) {
    BuildAccountStore();

    engine::GameObject* audio = engine::createObject("AudioManagerLoader");
    audio->addComponent<AudioManagerLoader>()->mAudioManager = AudioManagerTemplate();

    // Both are in use long after the loading scene: keep them before anything starts.
    engine::GameObject* analytics = engine::createObject("AnalyticsManager");
    analytics->addComponent<DonotDestory>();
    analytics->addComponent<AnalyticsManager>();
    engine::GameObject* ads = engine::createObject("AdManager");
    ads->addComponent<DonotDestory>();
    ads->addComponent<AdManager>();
    BuildAdScreen();

    // The returned pointer is not needed: the callback below finds the panel through
    // LoadingPanel::mInstance when it runs.
    BuildLoadingPanel();
    LoadGame* load = engine::createObject("LoadGame")->addComponent<LoadGame>();
    // Captures nothing and looks the panel up at each call, so a panel that is gone means an early
    // return instead of a stale pointer.
    load->mStartLoadingBar = [](float speed) {
        LoadingPanel* panel = LoadingPanel::mInstance;
        if (!panel) return;
        if (panel->mProgressRoot) panel->mProgressRoot->setActive(true);
        // Set ahead of UpdateProgress, so that call already finds this load's speed in place.
        panel->mSpeed = speed;
        panel->UpdateProgress(0.99f, "load_main_ui");
    };
    // Without an analytics manager the event is dropped, not kept for later.
    load->mReportLoad = [] {
        if (AnalyticsManager::mInstance)
            AnalyticsManager::mInstance->Tracking_RichEvent("load_game", "");
    };
}
