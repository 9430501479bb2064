// The garage's layout: the balance and the close button along the top, the 3D preview stage
// showing through the upper half, the previewed vehicle's name with its buy, race and get-money
// buttons, the vehicle cards below, the purchase confirmation and the not-enough-money popup;
// its animations; the vehicle pictures; the vehicle table and the player's car holder.
#include "scenes/GarageScreen.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/path/PathCarTemplates.h"
#include "content/street/StreetCars.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "race/VehicleLooks.h"
#include "ui/AnimatedPanel.h"
#include "ui/Garage3DView.h"
#include "ui/GarageConfirmDiaolog.h"
#include "ui/GarageNotEnoughMoney.h"
#include "ui/GaragePanel.h"
#include "ui/Painter.h"
#include "ui/PlayerManager.h"
#include "ui/VehicleConfig.h"

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using UiKit::Palette;
using UiKit::Term;

constexpr const char* kVehicleTable = "tables/Vehicles.csv";
constexpr const char* kPopup = "NotEnoughMoney";
constexpr const char* kConfirm = "ConfirmBuy";
constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;
constexpr float kPopScale = 0.92f;
constexpr int kColumns = 3;
constexpr Vec2 kCardSize{212, 196};
constexpr float kCardSpacingX = 230;
constexpr float kCardRowY[] = {236, 30};  // from the bottom, first row on top

// Far below the race levels, out of every race camera's view; metres.
constexpr Vec3 kStagePosition{0, -400, 0};
// About 13 m off: a portrait screen is some 7 m wide there, room for the longest car.
constexpr Vec3 kStageCameraOffset{7.5f, 4.7f, 9.6f};
// Aimed under the car, so the car sits in the upper half of the screen, above the cards.
constexpr Vec3 kStageAim{0, -3.2f, 0};
// Only the first camera clears the screen: a wall behind the stage hides the race level.
constexpr float kBackdropDistance = 20.0f;
constexpr Vec3 kBackdropSize{120, 90, 1};
constexpr float kStageFieldOfView = 50.0f;

// A vehicle's picture drawn from its own model, seen from its right front quarter, nose to the
// right, so every card shows the outline the stage and the race show.
engine::Sprite VehiclePicture(int look) {
    engine::GameObject* model = VehicleModel(look).instantiate(kStagePosition, {});
    engine::PictureView view;
    view.width = 256;
    view.height = 112;
    view.forward = Vec3{-1.0f, -0.3f, -0.42f}.normalized();
    std::vector<std::uint8_t> pixels = engine::ModelPicture::draw(*model, view);
    engine::World::current().destroy(model);
    return engine::Sprite::fromTexture(
        engine::Texture::fromRgba(view.width, view.height, std::move(pixels)));
}

// The level badge the home panel shows for the vehicle: a medal growing warmer with the level,
// the level counted in pips as on a die (vehicle i is level i + 1).
engine::Sprite LevelBadge(int look) {
    const float t = static_cast<float>(look) / static_cast<float>(kVehicleLooks - 1);
    const Color cool = Palette::kTextDim, warm = Palette::kAccent;
    const Color tint(cool.r + (warm.r - cool.r) * t, cool.g + (warm.g - cool.g) * t,
                     cool.b + (warm.b - cool.b) * t, 1);
    // Die faces on a 3 x 3 grid, cells numbered row by row from the top left.
    static const std::vector<int> kFaces[] = {{4},          {0, 8},          {0, 4, 8},
                                              {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8}};
    constexpr float kCentre = 32, kCell = 12, kPip = 4.5f;
    Painter p(64, 64);
    p.paint(Painter::Disc(kCentre, kCentre, 31), tint);
    p.paint(Painter::Disc(kCentre, kCentre, 26), Palette::kBackground);
    for (int cell : kFaces[look % std::size(kFaces)])
        p.paint(Painter::Disc(kCentre + kCell * static_cast<float>(cell % 3 - 1),
                              kCentre + kCell * static_cast<float>(cell / 3 - 1), kPip),
                tint);
    return p.sprite();
}

// States: "Hidden", "Shown" (the body pops in and covers the home screen), "Open" (the body after
// a popup closes), "NotEnoughMoney" and "ConfirmBuy" (that popup pops in over the body) and
// "Hiding" (the body shrinks away).
engine::AnimatorController GarageController() {
    const Vec3 small{kPopScale, kPopScale, 1};
    const std::string popup(kPopup), popupCard = popup + "/Card";
    const std::string body = "Body", bodyPopup = body + "/" + popup,
                      bodyCard = body + "/" + popupCard, bodyConfirm = body + "/" + kConfirm;
    engine::AnimationClip hidden;
    hidden.active(body, {{0, false}});
    engine::AnimationClip shown;
    shown.active(body, {{0, true}})
        .active(bodyPopup, {{0, false}})
        .active(bodyConfirm, {{0, false}})
        .scale(body, {{0, small}, {kShowSeconds, Vec3::one()}})
        .event(0, std::string(GaragePanel::kCoverHomeEvent));
    engine::AnimationClip open;
    open.active(body, {{0, true}})
        .active(bodyPopup, {{0, false}})
        .active(bodyConfirm, {{0, false}});
    engine::AnimationClip confirm;
    confirm.active(body, {{0, true}})
        .active(bodyConfirm, {{0, true}})
        .scale(bodyConfirm + "/Card", {{0, small}, {kShowSeconds, Vec3::one()}});
    engine::AnimationClip popupShown;
    popupShown.active(body, {{0, true}})
        .active(bodyPopup, {{0, true}})
        .scale(bodyCard, {{0, small}, {kShowSeconds, Vec3::one()}});
    engine::AnimationClip hiding;
    hiding.scale(body, {{0, Vec3::one()}, {kHideSeconds, small}})
        .active(body, {{0, true}, {kHideSeconds, false}});
    engine::AnimatorController c;
    c.state("Hidden").clip(hidden);
    c.state("Shown").clip(shown);
    c.state("Open").clip(open);
    c.state("NotEnoughMoney").clip(popupShown);
    c.state("ConfirmBuy").clip(confirm);
    c.state("Hiding").clip(hiding);
    const std::string_view any = engine::AnimatorController::kAnyState;
    c.transition(any, "Shown", "ShowPanel");
    c.transition(any, "Hiding", "HidePanel");
    c.transition(any, "NotEnoughMoney", "ShowNotEnoughMoney");
    c.transition(any, "Open", "HideNotEnoughMoney");
    c.transition(any, "ConfirmBuy", "ShowConfirmBuy");
    c.transition(any, "Open", "HideConfirmBuy");
    return c;
}

// A coin and a balance on a pill; returns the balance label.
engine::Text* MoneyPill(engine::Transform& parent, const std::string& name, Vec2 anchor,
                        Vec2 position, Color color) {
    engine::Image* pill = UiKit::Panel(parent, name, anchor, position, {320, 84}, color, 42);
    UiKit::Picture(pill->transform(), "Coin", {0.0f, 0.5f}, {14, 0}, {56, 56},
                   engine::Sprite::circle(64), Palette::kAccent);
    return UiKit::Label(pill->transform(), "Text", "0", {0.0f, 0.5f}, {84, 0}, {220, 64}, 40,
                        Palette::kText, engine::TextAnchor::MiddleLeft);
}

void BuildTopBar(GaragePanel& panel, engine::Transform& body) {
    panel.mCurrentMoneyText = MoneyPill(body, "Money", {0.0f, 1.0f}, {28, -36}, Palette::kSurface);
    UiKit::MakeButton(body, "Close", Term("close"), {1.0f, 1.0f}, {-28, -36}, {200, 84},
                      Palette::kSurface,
                      panel.Reported("GarageClose", [&panel] { panel.OnClickClose(); }), 34);
}

// Money is spent only after a second, deliberate tap: the buy button opens the confirmation card
// with the vehicle's picture and price.
void AskToConfirm(GaragePanel& panel, GarageItem& vehicle) {
    GarageConfirmDiaolog* dialog = panel.mConfirmDialog.get();
    if (!dialog) return;
    dialog->SetupItem(vehicle);
    panel.OnSetTrigger("ShowConfirmBuy");
}

void BuildConfirmCard(GaragePanel& panel, engine::Transform& body) {
    engine::GameObject* shade = UiKit::Fill(body, kConfirm);
    shade->addComponent<engine::Image>()->setColor(Palette::kShade);
    auto* dialog = shade->addComponent<GarageConfirmDiaolog>();
    dialog->mGaragePanel = &panel;
    engine::Image* card = UiKit::Panel(shade->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {600, 640},
                                       Palette::kSurface, 32);
    engine::Transform& root = card->transform();
    UiKit::Label(root, "Title", Term("garage_confirm_title"), {0.5f, 1.0f}, {0, -40}, {540, 64}, 46,
                 Palette::kAccent);
    dialog->mIcon = UiKit::Picture(root, "Icon", {0.5f, 1.0f}, {0, -124}, {384, 168},
                                   engine::Sprite::circle(4));
    dialog->mPriceText = MoneyPill(root, "Price", {0.5f, 0.0f}, {0, 250}, Palette::kBackground);
    const auto close = [&panel] { panel.OnSetTrigger("HideConfirmBuy"); };
    UiKit::MakeButton(root, "Confirm", Term("garage_buy"), {0.5f, 0.0f}, {0, 136}, {420, 100},
                      Palette::kAccentDark,
                      panel.Reported("ConfirmBuy",
                                     [dialog, close] {
                                         close();
                                         dialog->OnClickConfirmBuyCar();
                                     }),
                      40);
    UiKit::MakeButton(root, "Cancel", Term("cancel"), {0.5f, 0.0f}, {0, 36}, {260, 80},
                      Palette::kSurfaceLight, close, 32);
    shade->setActive(false);
    panel.mConfirmDialog = dialog;
}

// The previewed vehicle: its name, and in one place the buy, race or get-money button.
GarageItem* BuildDetailCard(GaragePanel& panel, engine::Transform& body) {
    engine::GameObject* root = UiKit::Element(body, "Detail", {0.5f, 0.0f}, {0, 450}, {720, 190});
    auto* detail = root->addComponent<GarageItem>();
    detail->mGaragePanel = &panel;
    engine::Transform& t = root->transform();
    detail->mNameText = UiKit::Label(t, "Name", "", {0.5f, 1.0f}, {0, 0}, {600, 64}, 46);
    const Vec2 at{0, 0}, size{440, 104};
    engine::Button* buy =
        UiKit::MakeButton(t, "Buy", "", {0.5f, 0.0f}, at, size, Palette::kAccentDark,
                          panel.Reported("Buy", [&panel, detail] {
                              if (GarageItem* v = detail->mSelectGarageItem.get())
                                  AskToConfirm(panel, *v);
                          }));
    UiKit::Label(buy->transform(), "Caption", Term("garage_buy"), {0.0f, 0.5f}, {30, 0}, {180, 72},
                 40, Palette::kText, engine::TextAnchor::MiddleLeft);
    detail->mPriceText =
        UiKit::Label(buy->transform(), "Price", "", {1.0f, 0.5f}, {-30, 0}, {220, 72}, 40,
                     Palette::kText, engine::TextAnchor::MiddleRight);
    detail->mBuyButton = &buy->gameObject();
    detail->mPlayButton =
        UiKit::MakeButton(t, "Race", Term("home_start"), {0.5f, 0.0f}, at, size, Palette::kGo,
                          panel.Reported("Race", [&panel] { panel.OnClickRob(); }), 48);
    detail->mGetMoneyButton = UiKit::MakeButton(
        t, "GetMoney", Term("home_get_money"), {0.5f, 0.0f}, at, size, Palette::kSurfaceLight,
        panel.Reported("GarageGetMoney", [detail] { detail->OnClickGetMoney(); }), 40);
    detail->mGetMoneyButton->gameObject().setActive(false);
    return detail;
}

// A card: a highlight behind it, the picture, the name, the price badge and the not-owned
// shade; tapping it previews the vehicle.
GarageItem* BuildCard(GaragePanel& panel, engine::Transform& body, int i) {
    const Vec2 at{kCardSpacingX * static_cast<float>(i % kColumns - 1),
                  kCardRowY[(i / kColumns) % 2]};
    engine::GameObject* root =
        UiKit::Element(body, "Card" + std::to_string(i), {0.5f, 0.0f}, at, kCardSize);
    auto* item = root->addComponent<GarageItem>();
    item->mGaragePanel = &panel;
    engine::Transform& t = root->transform();
    item->mSelectionImage =
        UiKit::Panel(t, "Selection", {0.5f, 0.5f}, {0, 0}, {kCardSize.x + 12, kCardSize.y + 12},
                     Palette::kAccent, 28);
    item->mSelectionImage->gameObject().setActive(false);
    engine::Button* card =
        UiKit::MakeButton(t, "Preview", "", {0.5f, 0.5f}, {0, 0}, kCardSize, Palette::kSurfaceLight,
                          panel.Reported("GaragePreview", [item] { item->OnClickPreview(); }));
    engine::Transform& face = card->transform();
    item->mIcon =
        UiKit::Picture(face, "Icon", {0.5f, 1.0f}, {0, -14}, {184, 80}, VehiclePicture(i));
    item->mLevelIcon =
        UiKit::Picture(face, "Level", {0.0f, 1.0f}, {8, -8}, {30, 30}, LevelBadge(i));
    item->mNameText = UiKit::Label(face, "Name", "", {0.5f, 0.0f}, {0, 56}, {200, 40}, 26);
    item->mOverburdenImage =
        UiKit::Panel(face, "NotOwned", {0.5f, 0.5f}, {0, 0}, kCardSize, Palette::kShade, 24);
    item->mOverburdenImage->raycastTarget = false;
    engine::Image* badge = UiKit::Panel(face, "PriceBadge", {0.5f, 0.0f}, {0, 10}, {170, 44},
                                        Palette::kBackground, 22);
    badge->raycastTarget = false;
    item->mMoneyObj = &badge->gameObject();
    item->mShowPriceText = UiKit::Label(badge->transform(), "Text", "", {0.5f, 0.5f}, {0, 0},
                                        {160, 40}, 28, Palette::kAccent);
    item->mConfirmImage = UiKit::Picture(face, "Confirm", {1.0f, 1.0f}, {-8, -8}, {30, 30},
                                         engine::Sprite::circle(32), Palette::kAccent);
    item->mPlayerTemplate = PathPlayerCarTemplate(i);
    item->mVehicleTemplate = StreetGetawayTemplate(i);
    return item;
}

void BuildNotEnoughMoney(GaragePanel& panel, engine::Transform& body) {
    engine::GameObject* popup = UiKit::Fill(body, kPopup);
    popup->addComponent<engine::Image>()->setColor(Palette::kShade);
    engine::Image* card = UiKit::Panel(popup->transform(), "Card", {0.5f, 0.5f}, {0, 0}, {600, 700},
                                       Palette::kSurface, 32);
    engine::Transform& root = card->transform();
    UiKit::Label(root, "Title", Term("home_money_title"), {0.5f, 1.0f}, {0, -40}, {540, 64}, 46,
                 Palette::kAccent);
    panel.mSelfMoneyText =
        MoneyPill(root, "Balance", {0.5f, 1.0f}, {0, -126}, Palette::kBackground);
    panel.mSelfMoneyObj = &panel.mSelfMoneyText->transform().parent()->gameObject();
    engine::Text* message = UiKit::Label(root, "Message", Term("home_money_message"), {0.5f, 1.0f},
                                         {0, -226}, {520, 110}, 32, Palette::kTextDim);
    message->setWrap(true);
    panel.mVideoGetMoneyText =
        MoneyPill(root, "Reward", {0.5f, 0.0f}, {0, 256}, Palette::kBackground);
    UiKit::MakeButton(root, "Video", Term("home_watch_video"), {0.5f, 0.0f}, {0, 140}, {420, 100},
                      Palette::kGo,
                      panel.Reported("GarageVideo",
                                     [&panel] {
                                         panel.OnSetTrigger("HideNotEnoughMoney");
                                         panel.OnClickVideo();
                                     }),
                      40);
    UiKit::MakeButton(
        root, "Close", Term("close"), {0.5f, 0.0f}, {0, 36}, {260, 80}, Palette::kSurfaceLight,
        [&panel] { panel.OnSetTrigger("HideNotEnoughMoney"); }, 32);
    popup->addComponent<GarageNotEnoughMoney>()->mSelfMoneyObj = panel.mSelfMoneyObj;
    popup->setActive(false);
    panel.mNotEnoughMoneyDiaolog = popup;
}

// The stage: a turntable, one model per vehicle, a backdrop and a camera drawn under the
// interface.
void BuildStage(engine::Transform& body) {
    engine::GameObject* stage = engine::createObject("GarageStage");
    stage->transform().setPosition(kStagePosition);
    engine::GameObject* floor = engine::createObject("Turntable", &stage->transform());
    floor->transform().setLocalPosition({0, -0.05f, 0});
    floor->addComponent<engine::MeshRenderer>(engine::Primitives::cylinder(3.2f, 0.1f, 32),
                                              engine::Material::make(Palette::kSurfaceLight));
    auto* view = body.gameObject().addComponent<Garage3DView>();
    view->m3DPoint = stage;
    for (int i = 0; i < kVehicleLooks; ++i) {
        engine::GameObject* model = VehicleModel(i).instantiate(&stage->transform());
        model->transform().setLocalEulerAngles({0, -30, 0});
        view->mPlayerVehicles.emplace_back(model);
    }
    const engine::Quat look = engine::Quat::lookRotation(kStageAim - kStageCameraOffset);
    engine::GameObject* backdrop = engine::createObject("Backdrop", &stage->transform());
    backdrop->transform().setLocalPosition(look * Vec3{0, 0, kBackdropDistance});
    backdrop->transform().setRotation(look);
    backdrop->addComponent<engine::MeshRenderer>(
        engine::Primitives::box(kBackdropSize), engine::Material::make(Palette::kBackground, true));
    engine::GameObject* eye = engine::createObject("GarageCamera", &stage->transform());
    eye->transform().setLocalPosition(kStageCameraOffset);
    eye->transform().setRotation(look);
    auto* camera = eye->addComponent<engine::Camera>();
    camera->depth = 1;
    camera->clearColor = Palette::kBackground;
    camera->fieldOfView = kStageFieldOfView;
    view->SetupVehicle(0);
    stage->setActive(false);
}

// Read when its holder is created, after the cards exist.
void AddVehicleTable(GaragePanel& panel) {
    std::string error;
    std::optional<std::string> text = engine::FileIO::readAsset(kVehicleTable, &error);
    if (!text) engine::Log::warning("VehicleConfig: no vehicle table: " + error);
    engine::Prefab("VehicleConfig", [&panel, &text](engine::GameObject& root) {
        auto* config = root.addComponent<VehicleConfig>();
        config->mGaragePanel = &panel;
        if (text) config->mVehicleConfig = *text;
    }).instantiate(&panel.transform());
}
}  // namespace

GaragePanel* BuildGaragePanel(engine::Transform& canvas, MainUI&) {
    auto* panel = PlacePanel<GaragePanel>(canvas, "GaragePanel");
    panel->mAnimator->setController(GarageController());
    engine::Transform& body = *panel->transform().find("Body");
    BuildStage(body);
    BuildTopBar(*panel, body);
    UiKit::Panel(body, "Sheet", {0.5f, 0.0f}, {0, -40}, {720, 700}, Palette::kBackground, 40);
    panel->mSelectedItem = BuildDetailCard(*panel, body);
    for (int i = 0; i < kVehicleLooks; ++i) {
        panel->mCarSprite.push_back(
            panel->mItemList.emplace_back(BuildCard(*panel, body, i))->mIcon->sprite());
    }
    BuildConfirmCard(*panel, body);
    BuildNotEnoughMoney(*panel, body);
    AddVehicleTable(*panel);
    engine::createObject("PlayerManager")->addComponent<PlayerManager>();
    return panel;
}
