// The home screen's layout, its show and hide animations and the procedural pictures it uses
// in place of artwork (the car, the coin, the gear, the level badge and the switches).
#include "ui/HomeScreen.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/ModePicker.h"
#include "ui/Painter.h"
#include "ui/SettingPanel.h"
#include "ui/TestPanel.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using UiKit::Palette;

// Builds the home screen as a tree of objects and hands its labels, pictures and click handlers to
// HomePanel and SettingPanel. The top bar, showcase, buttons and money popup hang under Body; the
// settings popup, the countdown and the loading cover stand beside it, outside its scaling and
// hiding. Clicks call the panel, whose triggers drive the animator set up by HomeController, and
// the clips reach the objects by name. Object names, clip paths and trigger names therefore have
// to agree. The pictures are painted in code from shapes laid over one another.
constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;
constexpr float kPopScale = 0.92f;
// These names are used twice, for the objects and for the clip paths in HomeController, so both
// sides have to change together.
constexpr std::string_view kBody = "Body";
constexpr std::string_view kSetting = "Setting";
constexpr std::string_view kCountDown = "CountDown";
// Each amount becomes one button of the test panel. Its card is 380 high and a fourth button would
// start at -368, so more amounts need a taller card.
constexpr int kTestPanelAmounts[] = {1000, 10000, 100000};
constexpr int kPlayerNameLimit = 8;  // characters

using UiKit::Picture;
using UiKit::Term;

// A small car seen from the side, facing right: body, cabin, windows, lights and wheels.
engine::Sprite CarSilhouette() {
    using P = Painter;
    // Painter's y runs downwards and a box takes its centre and half sizes: the body spans x 20 to
    // 492 and y 98 to 186, and the wheels end at 182 + 42 = 224, the bottom edge. Later shapes
    // cover earlier ones, so the windows must follow the cabin.
    P p(512, 224);
    const Color body = Palette::kAccent;
    p.paint(P::Box(256, 142, 236, 44, 30), body);
    p.paint(P::Box(236, 84, 132, 48, 42), body);
    const Color glass = Color::rgb255(126, 156, 198);
    p.paint(P::Box(176, 86, 56, 30, 16), glass);
    p.paint(P::Box(298, 86, 56, 30, 16), glass);
    p.paint(P::Box(256, 150, 200, 4, 2), Palette::kAccentDark);
    p.paint(P::Box(490, 128, 12, 10, 5), Palette::kText);
    p.paint(P::Box(22, 128, 10, 10, 4), Color::rgb255(230, 72, 72));
    for (float x : {124.0f, 392.0f}) {
        p.paint(P::Disc(x, 182, 42), Color::rgb255(28, 30, 38));
        p.paint(P::Disc(x, 182, 17), Color::rgb255(172, 180, 196));
    }
    return p.sprite();
}

engine::Sprite Coin() {
    using P = Painter;
    P p(64, 64);
    p.paint(P::Disc(32, 32, 30), Palette::kAccentDark);
    // This disc is 6 smaller in radius, which leaves the darker one showing as a rim.
    p.paint(P::Disc(32, 32, 24), Palette::kAccent);
    p.paint(P::Box(32, 32, 5, 14, 3), Palette::kAccentDark);
    return p.sprite();
}

// White, so the image's colour tints it.
engine::Sprite Gear() {
    using P = Painter;
    constexpr int kTeeth = 4;  // bars through the centre: eight teeth
    constexpr float kPi = 3.14159265f;
    // The bars added below run at 0, 45, 90 and 135 degrees and reach 44 from the centre, 11
    // beyond the disc of 33, so each gives two opposite teeth.
    std::vector<P::Shape> parts{P::Disc(48, 48, 33)};
    for (int i = 0; i < kTeeth; ++i)
        parts.push_back(P::TurnedBox(48, 48, 9, 44, 4, kPi * static_cast<float>(i) / kTeeth));
    const P::Shape hole = P::Disc(48, 48, 14);
    P p(96, 96);
    // Distances are negative inside a shape. The minimum joins disc and bars, and the maximum with
    // the negated hole cuts it out: at the centre the disc gives -33 and the negated hole 14, so
    // the result is 14, which is outside. One combined shape leaves a real gap, where a disc
    // painted on top would leave a colour.
    p.paint({[parts, hole](float x, float y) {
                float inside = parts.front().distance(x, y);
                for (const P::Shape& part : parts)
                    inside = std::min(inside, part.distance(x, y));
                return std::max(inside, -hole.distance(x, y));
            }},
            Color::white());
    return p.sprite();
}

// The vehicle's level badge until the garage hands over its own: an amber tag with a chevron.
engine::Sprite LevelBadge() {
    using P = Painter;
    // An eighth of a full turn, 45 degrees. The two bars lean opposite ways and meet around x 40,
    // the middle of the badge.
    constexpr float kQuarter = 0.785398f;
    P p(80, 80);
    p.paint(P::Box(40, 40, 36, 36, 18), Palette::kAccent);
    p.paint(P::TurnedBox(31, 42, 6, 18, 3, kQuarter), Palette::kBackground);
    p.paint(P::TurnedBox(49, 42, 6, 18, 3, -kQuarter), Palette::kBackground);
    return p.sprite();
}

engine::Sprite Switch(bool on) {
    using P = Painter;
    P p(120, 64);
    p.paint(P::Box(60, 32, 60, 32, 32), on ? Palette::kGo : Palette::kSurfaceLight);
    // The knob's centre is 32 from the end it rests at, and its radius of 25 leaves a margin of 7
    // inside the pill.
    p.paint(P::Disc(on ? 88.0f : 32.0f, 32, 25), on ? Palette::kText : Palette::kTextDim);
    return p.sprite();
}

// A modal layer: a shade that takes every touch, and a card in its middle.
engine::Image* Popup(engine::Transform& parent, const std::string& name, Vec2 cardSize) {
    // The layer is the parent and the card its child. The card is returned, so callers that show
    // or hide the popup go up to the parent, which takes the shade along.
    engine::GameObject* root = UiKit::Fill(parent, name);
    root->addComponent<engine::Image>()->setColor(Palette::kShade);
    return UiKit::Panel(root->transform(), "Card", {0.5f, 0.5f}, {0, 0}, cardSize,
                        Palette::kSurface, 32);
}

// Every button reports its click under its own name before it acts.
void BuildTopBar(HomePanel& panel, engine::Transform& body) {
    engine::Image* money =
        UiKit::Panel(body, "Money", {0.0f, 1.0f}, {28, -36}, {320, 84}, Palette::kSurface, 42);
    Picture(money->transform(), "Coin", {0.0f, 0.5f}, {14, 0}, {56, 56}, Coin());
    panel.mMoneyText = UiKit::Label(money->transform(), "Text", "0", {0.0f, 0.5f}, {84, 0},
                                    {220, 64}, 40, Palette::kText, engine::TextAnchor::MiddleLeft);

    // The name the player races under, between the balance and the settings button; short
    // enough to fit there and on the car's name plate, and kept from one launch to the next.
    engine::InputField* name =
        UiKit::TextField(body, "PlayerName", {1.0f, 1.0f}, {-124, -36}, {232, 84},
                         Term("home_name_hint"), 30, kPlayerNameLimit);
    name->setText(engine::Prefs::getString(HomePanel::kPlayerNameKey));
    name->onEndEdit.add([](const std::string& typed) {
        engine::Prefs::setString(HomePanel::kPlayerNameKey, typed);
    });
    panel.mPlayerInputNameText = name->textComponent();

    engine::Button* settings = UiKit::MakeButton(
        body, "SettingButton", "", {1.0f, 1.0f}, {-28, -36}, {84, 84}, Palette::kSurface,
        panel.Reported("Setting", [&panel] { panel.OnClickSetting(); }));
    Picture(settings->transform(), "Gear", {0.5f, 0.5f}, {0, 0}, {52, 52}, Gear(),
            Palette::kTextDim);

    // On pills of their own, so they read over whatever the race level shows behind. The
    // profile fills in the level.
    engine::Image* pill =
        UiKit::Panel(body, "Level", {0.5f, 1.0f}, {0, -160}, {300, 80}, Palette::kSurface, 40);
    panel.mLevelText = UiKit::Label(pill->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, {300, 72},
                                    46, Palette::kText);
}

// The current vehicle itself stands in the open space between the mode cards and the buttons
// (the race camera's showroom pose frames it there); over it, only a pill with its picture, its
// name and its level badge.
void BuildShowcase(HomePanel& panel, engine::Transform& body) {
    engine::GameObject* showcase =
        UiKit::Element(body, "Showcase", {0.5f, 0.5f}, {0, 50}, {640, 520});
    engine::Transform& root = showcase->transform();
    std::string name;
    if (DataManager* data = DataManager::mInstance)
        name = data->GetAccountString("Account.CurrentVehicle");
    engine::Image* pill =
        UiKit::Panel(root, "CarName", {0.5f, 1.0f}, {0, -30}, {520, 84}, Palette::kSurface, 42);
    panel.mCurrentCarIcon =
        Picture(pill->transform(), "CarIcon", {0.0f, 0.5f}, {70, 0}, {128, 56}, CarSilhouette());
    panel.mCurrentCarName = UiKit::Label(pill->transform(), "Text", name, {0.5f, 0.5f}, {30, 0},
                                         {320, 72}, 40, Palette::kText);
    panel.mCurrentCarLevel =
        Picture(pill->transform(), "CarLevel", {1.0f, 0.5f}, {-44, 0}, {64, 64}, LevelBadge());
}

// Four cards under the level: the path race, the street chase, the track race and the free
// drive. The chosen one is lit.
void BuildModePicker(HomePanel& panel, engine::Transform& body) {
    engine::GameObject* row =
        UiKit::Element(body, "ModePicker", {0.5f, 1.0f}, {0, -252}, {672, 72});
    auto* picker = row->addComponent<ModePicker>();
    constexpr const char* kTerms[] = {"mode_path", "mode_street", "mode_track", "mode_demo"};
    constexpr float kCardWidth = 160.0f, kPitch = 170.0f;
    constexpr float kMiddle = (ModePicker::kModeCount - 1) * 0.5f;
    for (int i = 0; i < ModePicker::kModeCount; ++i) {
        engine::Button* card = UiKit::MakeButton(
            row->transform(),
            std::string("Mode_") + std::string(ModePicker::ModeName(static_cast<RaceMode>(i))),
            Term(kTerms[i]), {0.5f, 0.5f}, {kPitch * (static_cast<float>(i) - kMiddle), 0},
            {kCardWidth, 72}, Palette::kSurfaceLight,
            panel.Reported(
                std::string("Mode_") + std::string(ModePicker::ModeName(static_cast<RaceMode>(i))),
                [picker, i] { picker->OnClickMode(i); }),
            24);
        picker->mModeCards[i] = card->gameObject().getComponent<engine::Image>();
    }
    panel.mModePicker = picker;
}

// The popup that the get-money button opens, drawn over everything else of the body.
void BuildNotEnoughMoney(HomePanel& panel, engine::Transform& body, engine::Button& open) {
    engine::Image* card = Popup(body, "NotEnoughMoney", {600, 620});
    // The whole layer, shade included. No clip in HomeController names it, so the handlers below
    // do the switching; as a child of the body it also vanishes when the body does.
    engine::GameObject* popup = &card->transform().parent()->gameObject();
    engine::Transform& root = card->transform();
    UiKit::Label(root, "Title", Term("home_money_title"), {0.5f, 1.0f}, {0, -40}, {540, 64}, 46,
                 Palette::kAccent);
    engine::Image* balance =
        UiKit::Panel(root, "Balance", {0.5f, 1.0f}, {0, -130}, {360, 84}, Palette::kBackground, 42);
    Picture(balance->transform(), "Coin", {0.0f, 0.5f}, {14, 0}, {56, 56}, Coin());
    panel.mGetMoneyText =
        UiKit::Label(balance->transform(), "Text", "0", {0.0f, 0.5f}, {84, 0}, {260, 64}, 40,
                     Palette::kText, engine::TextAnchor::MiddleLeft);
    engine::Text* message = UiKit::Label(root, "Message", Term("home_money_message"), {0.5f, 1.0f},
                                         {0, -236}, {520, 110}, 32, Palette::kTextDim);
    message->setWrap(true);
    UiKit::MakeButton(root, "Video", Term("home_watch_video"), {0.5f, 0.0f}, {0, 140}, {420, 100},
                      Palette::kGo,
                      panel.Reported("GetMoneyVideo",
                                     [&panel, popup] {
                                         popup->setActive(false);
                                         panel.OnClickGetMoney();
                                     }),
                      40);
    UiKit::MakeButton(
        root, "Close", Term("close"), {0.5f, 0.0f}, {0, 36}, {260, 80}, Palette::kSurfaceLight,
        [popup] { popup->setActive(false); }, 32);
    // The balance is read on each opening and not at build time, as it may have changed in
    // between.
    open.onClick.add(panel.Reported("GetMoney", [&panel, popup] {
        popup->setActive(true);
        panel.OnClickOpenNotEnoughMoeny();
    }));
    popup->setActive(false);
}

// Returns the get-money button, which opens the popup built after it.
engine::Button* BuildButtons(HomePanel& panel, engine::Transform& body) {
    UiKit::MakeButton(body, "Garage", Term("home_garage"), {0.0f, 0.0f}, {40, 260}, {300, 104},
                      Palette::kSurfaceLight,
                      panel.Reported("Garage", [&panel] { panel.OnClickGarage(); }), 38);
    UiKit::MakeButton(body, "Start", Term("home_start"), {0.5f, 0.0f}, {0, 80}, {580, 150},
                      Palette::kGo, panel.Reported("Start", [&panel] { panel.OnClickStart(); }),
                      64);
    // The click does nothing yet; BuildNotEnoughMoney adds the handler, since the popup does not
    // exist at this point.
    return UiKit::MakeButton(
        body, "GetMoney", Term("home_get_money"), {1.0f, 0.0f}, {-40, 260}, {300, 104},
        Palette::kAccentDark, [] {}, 38);
}

// One row: the switch's name on the left, its picture on the right as the button.
engine::Image* SwitchRow(engine::Transform& card, const std::string& name, const std::string& label,
                         float y, std::function<void()> onClick) {
    UiKit::Label(card, name + "Label", label, {0.0f, 0.5f}, {56, y}, {340, 64}, 38, Palette::kText,
                 engine::TextAnchor::MiddleLeft);
    engine::Image* picture = Picture(card, name, {1.0f, 0.5f}, {-56, y}, {120, 64}, Switch(true));
    picture->raycastTarget = true;
    auto* button = picture->gameObject().addComponent<engine::Button>();
    button->setTargetGraphic(picture);
    button->onClick.add(std::move(onClick));
    return picture;
}

// The language row: its name on the left, the chosen language as the button, and under it a
// note while the choice waits for the next start.
void LanguageRow(SettingPanel& setting, engine::Transform& card, float y) {
    UiKit::Label(card, "LanguageLabel", Term("settings_language"), {0.0f, 0.5f}, {56, y}, {300, 64},
                 38, Palette::kText, engine::TextAnchor::MiddleLeft);
    engine::Button* button = UiKit::MakeButton(
        card, "Language", "", {1.0f, 0.5f}, {-56, y}, {190, 64}, Palette::kSurfaceLight,
        [&setting] { setting.OnClickLanguage(); }, 32);
    setting.mLanguageText = UiKit::ButtonLabel(*button);
    engine::Text* note = UiKit::Label(card, "LanguageNote", Term("settings_language_next"),
                                      {0.5f, 0.5f}, {0, y - 66}, {520, 40}, 26, Palette::kTextDim);
    setting.mLanguageNote = &note->gameObject();
}

SettingPanel* BuildSettingPopup(HomePanel& home, engine::Transform& panelRoot) {
    engine::Image* card = Popup(panelRoot, std::string(kSetting), {600, 920});
    engine::GameObject& popup = card->transform().parent()->gameObject();
    auto* setting = popup.addComponent<SettingPanel>();
    engine::Transform& root = card->transform();
    UiKit::Label(root, "Title", Term("settings_title"), {0.5f, 1.0f}, {0, -44}, {540, 64}, 48,
                 Palette::kAccent);
    setting->mBGMImage =
        SwitchRow(root, "BGM", Term("settings_music"), 250, [setting] { setting->OnClickBGM(); });
    setting->mSoundImage = SwitchRow(root, "Sound", Term("settings_sound"), 135,
                                     [setting] { setting->OnClickSound(); });
    setting->mVibrateImage = SwitchRow(root, "Vibrate", Term("settings_vibration"), 20,
                                       [setting] { setting->OnClickVibrate(); });
    setting->mGhostImage = SwitchRow(root, "Ghost", Term("settings_ghost"), -95,
                                     [setting] { setting->OnClickGhost(); });
    LanguageRow(*setting, root, -210);
    const engine::Sprite on = Switch(true), off = Switch(false);
    setting->mBGMOn = setting->mSoundOn = setting->mVibrateOn = setting->mGhostOn = on;
    setting->mBGMOff = setting->mSoundOff = setting->mVibrateOff = setting->mGhostOff = off;
    UiKit::MakeButton(root, "Close", Term("close"), {0.5f, 0.0f}, {0, 40}, {280, 90},
                      Palette::kSurfaceLight,
                      home.Reported("SettingClose", [&home] { home.OnClickSetting(); }), 34);
    popup.setActive(false);
    return setting;
}

void BuildCountDown(HomePanel& panel, engine::Transform& panelRoot) {
    // Under the panel and not the body, since the "Hiding" clip switches the body off after 0.15
    // seconds while the countdown goes on.
    engine::GameObject* root =
        UiKit::Element(panelRoot, std::string(kCountDown), {0.5f, 0.5f}, {0, 120}, {360, 360});
    Picture(root->transform(), "Disc", {0.5f, 0.5f}, {0, 0}, {340, 340},
            engine::Sprite::circle(256), Palette::kShade);
    panel.mTimeCountDownText = UiKit::Label(root->transform(), "Text", "3", {0.5f, 0.5f}, {0, 0},
                                            {360, 300}, 200, Palette::kAccent);
    root->setActive(false);
}

// The cover the path race shows while it loads a level: the whole screen (the main interface
// draws it after every panel).
void BuildLoadingCover(HomePanel& panel, engine::Transform& panelRoot) {
    engine::GameObject* cover = UiKit::Fill(panelRoot, "LoadingCover");
    // Also outside the body, which is off while a race runs. No clip switches the cover, so code
    // holding mLoadingPanel has to.
    panel.mLoadingPanel = cover->addComponent<engine::Image>();
    panel.mLoadingPanel->setColor(Palette::kBackground);
    UiKit::Label(cover->transform(), "Text", Term("home_loading"), {0.5f, 0.5f}, {0, 0}, {600, 64},
                 40, Palette::kTextDim);
    cover->setActive(false);
}

// A small "DEV" button in the top corner opens a card of money buttons.
void BuildTestPanel(HomePanel& home, engine::Transform& body) {
    engine::Image* card = UiKit::Panel(body, "TestPanel", {0.0f, 1.0f}, {28, -136}, {320, 380},
                                       Palette::kSurfaceLight, 24);
    engine::GameObject* cardObject = &card->gameObject();
    auto* test = cardObject->addComponent<TestPanel>();
    test->mHomePanel = &home;
    UiKit::Label(card->transform(), "Title", Term("test_panel_title"), {0.5f, 1.0f}, {0, -20},
                 {300, 48}, 30, Palette::kTextDim);
    float y = -80;
    for (int amount : kTestPanelAmounts) {
        std::string label = "+";
        label += engine::formatN0(amount);
        UiKit::MakeButton(
            card->transform(), "CoinUp" + std::to_string(amount), label, {0.5f, 1.0f}, {0, y},
            {260, 80}, Palette::kAccentDark, [test, amount] { test->OnClickCoinUp(amount); }, 32);
        // Each button is 80 high, so a step of 96 leaves gaps of 16: the three sit at -80, -176
        // and -272.
        y -= 96;
    }
    cardObject->setActive(false);
    UiKit::MakeButton(
        body, "Developer", Term("test_panel_open"), {1.0f, 1.0f}, {-128, -36}, {110, 84},
        Palette::kSurface, [cardObject] { cardObject->setActive(!cardObject->activeSelf()); }, 28);
}

// States: "Shown" (the body pops in), "Home" (the body after the settings close), "Setting"
// (the settings card pops in over the body), "Hiding" (the body shrinks away and the countdown
// shows) and "Racing" (nothing of the home screen).
engine::AnimatorController HomeController() {
    // Clips switch the children only. No state turns off the HomePanel object itself, so its
    // update, countdown steps and delayed call do not depend on the body being shown.
    const Vec3 small{kPopScale, kPopScale, 1};
    const std::string body(kBody), setting(kSetting), countDown(kCountDown);
    // Only the card pops; the shade around it keeps its full size and covers the screen from the
    // start.
    const std::string settingCard = setting + "/Card";
    engine::AnimatorController c;
    // Puts the screen back whatever state came before: the scale ends at 1, which undoes the 0.92
    // left by "Hiding".
    engine::AnimationClip shown;
    shown.active(body, {{0, true}})
        .scale(body, {{0, small}, {kShowSeconds, Vec3::one()}})
        .active(setting, {{0, false}})
        .active(countDown, {{0, false}});
    // Has no scale, so closing the settings brings the body back without a second pop.
    engine::AnimationClip home;
    home.active(body, {{0, true}}).active(setting, {{0, false}}).active(countDown, {{0, false}});
    engine::AnimationClip settingShown;
    settingShown.active(body, {{0, true}})
        .active(setting, {{0, true}})
        .scale(settingCard, {{0, small}, {kShowSeconds, Vec3::one()}});
    // The body turns inactive only at 0.15 seconds, when its shrink has finished; switched off at
    // 0 it would vanish at once. The countdown pops in meanwhile, over 0.2 seconds.
    engine::AnimationClip hiding;
    hiding.scale(body, {{0, Vec3::one()}, {kHideSeconds, small}})
        .active(body, {{0, true}, {kHideSeconds, false}})
        .active(setting, {{0, false}})
        .active(countDown, {{0, true}})
        .scale(countDown, {{0, small}, {kShowSeconds, Vec3::one()}});
    engine::AnimationClip racing;
    racing.active(body, {{0, false}}).active(setting, {{0, false}}).active(countDown, {{0, false}});
    c.state("Shown").clip(shown);
    c.state("Home").clip(home);
    c.state("Setting").clip(settingShown);
    c.state("Hiding").clip(hiding);
    c.state("Racing").clip(racing);
    // Taken from any state, as are "HidePanel" and "HideCountDown", so these three work wherever
    // the animator stands. The settings triggers work only from the states listed.
    c.transition(engine::AnimatorController::kAnyState, "Shown", "ShowPanel");
    c.transition(engine::AnimatorController::kAnyState, "Hiding", "HidePanel");
    // "ShowSetting" needs two sources, because the animator is in "Shown" at first and in "Home"
    // once the settings have been closed.
    c.transition("Shown", "Setting", "ShowSetting");
    c.transition("Home", "Setting", "ShowSetting");
    c.transition("Setting", "Home", "HideSetting");
    c.transition(engine::AnimatorController::kAnyState, "Racing", "HideCountDown");
    return c;
}
}  // namespace

bool DeveloperSwitchOn() {
    // Only the exact value 1 counts; an unset variable, "true" or "01" all leave the developer
    // button out. The null test comes first, as a string_view must not be built from a null
    // pointer.
    const char* value = std::getenv("LANECLASH_DEVELOPER");
    return value && std::string_view(value) == "1";
}

HomePanel* BuildHomePanel(engine::Transform& canvas, MainUI& ui) {
    engine::GameObject* object = UiKit::Fill(canvas, "HomePanel");
    auto* panel = object->addComponent<HomePanel>();
    engine::Transform& body = UiKit::Fill(object->transform(), std::string(kBody))->transform();
    BuildTopBar(*panel, body);
    BuildShowcase(*panel, body);
    BuildModePicker(*panel, body);
    engine::Button* getMoney = BuildButtons(*panel, body);
    if (DeveloperSwitchOn()) BuildTestPanel(*panel, body);
    BuildNotEnoughMoney(*panel, body, *getMoney);
    SettingPanel* setting = BuildSettingPopup(*panel, object->transform());
    BuildCountDown(*panel, object->transform());
    BuildLoadingCover(*panel, object->transform());

    auto* animator = object->addComponent<engine::Animator>();
    animator->setController(HomeController());
    panel->mAnimator = animator;
    ui.mHomePanel = panel;
    ui.mSettingPanel = setting;
    return panel;
}
