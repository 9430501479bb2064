// The developer ad panel's card: the debug label, the test-device field and the five buttons,
// and the tap area in the settings card that opens it.
#include "ui/AdTestScreen.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/RectTransform.h"
#include "services/ADTest.h"
#include "services/ADTestPanel.h"
#include "services/ShowBannerStart.h"
#include "ui/MainUI.h"
#include "ui/SettingPanel.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;
using UiKit::Term;

// Builds the developer ad panel and the invisible area that opens it, both as widget trees below
// the canvas passed in. BuildAdTestScreen first hangs the banner request on the canvas itself;
// DeveloperPanel then creates the shaded root with its card and hands the label and the input
// field to the ADTestPanel component, whose click methods the buttons call. Last, TapArea ties
// that panel to an ADTest component inside the settings card, so the MainUI passed in must already
// hold its settings panel.
constexpr Vec2 kCardSize{640, 860};
constexpr Vec2 kTapAreaSize{96, 96};
// Device ids of the ad networks are 32 hexadecimal digits; room for a few more.
constexpr int kDeviceIdLimit = 64;

engine::InputField* DeviceIdField(engine::Transform& card) {
    return UiKit::TextField(card, "DeviceId", {0.5f, 1.0f}, {0, -280}, {580, 84},
                            Term("ad_test_device_id"), 30, kDeviceIdLimit);
}

// The four ad buttons in two rows of two, and the close button at the bottom.
void Buttons(engine::Transform& card, ADTestPanel& panel) {
    struct Entry {
        const char* name;
        const char* term;
        std::function<void()> onClick;
    };
    // The callbacks hold the panel by reference: it sits on the root object above the card, so it
    // has to stay there as long as the buttons do.
    const Entry entries[] = {
        {"Banner", "ad_test_banner", [&panel] { panel.OnClickBanner(); }},
        {"Interstitial", "ad_test_interstitial", [&panel] { panel.OnClickInterstitial(); }},
        {"Reward", "ad_test_reward", [&panel] { panel.OnClickReward(); }},
        {"TestSuite", "ad_test_suite", [&panel] { panel.OnClickTestSuite(); }},
    };
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Parity picks the column and integer halving the row: entry 3 gets x 150 and y -410 - 116
        // * 1 = -526. Buttons 280 by 96 leave gaps of 20 both ways.
        const Vec2 at{i % 2 == 0 ? -150.0f : 150.0f, -410.0f - 116.0f * static_cast<float>(i / 2)};
        UiKit::MakeButton(card, entries[i].name, Term(entries[i].term), {0.5f, 1.0f}, at, {280, 96},
                          Palette::kAccentDark, entries[i].onClick, 30);
    }
    UiKit::MakeButton(
        card, "Close", Term("close"), {0.5f, 0.0f}, {0, 40}, {280, 90}, Palette::kSurfaceLight,
        [&panel] { panel.OnClickClose(); }, 34);
}

ADTestPanel* DeveloperPanel(engine::Transform& canvas) {
    engine::GameObject* root = UiKit::Fill(canvas, "ADTestPanel");
    root->addComponent<engine::Image>()->setColor(Palette::kShade);
    auto* panel = root->addComponent<ADTestPanel>();
    engine::Transform& card = UiKit::Panel(root->transform(), "Card", {0.5f, 0.5f}, {0, 0},
                                           kCardSize, Palette::kSurface, 32)
                                  ->transform();
    UiKit::Label(card, "Title", Term("ad_test_title"), {0.5f, 1.0f}, {0, -40}, {580, 64}, 46,
                 Palette::kAccent);
    panel->mText = UiKit::Label(card, "DebugText", "", {0.5f, 1.0f}, {0, -120}, {580, 120}, 26,
                                Palette::kTextDim);
    panel->mText->setWrap(true);
    panel->mInputField = DeviceIdField(card);
    Buttons(card, *panel);
    root->setActive(false);
    return panel;
}

// Nothing to see: a press there goes to ADTest, not to the card below.
void TapArea(engine::Transform& host, engine::GameObject& panel) {
    engine::GameObject* area = UiKit::Element(host, "ADTest", {1.0f, 1.0f}, {0, 0}, kTapAreaSize);
    area->addComponent<engine::NoDraw>();
    auto* test = area->addComponent<ADTest>();
    test->mADTestPanel = &panel;
    // ADTest and the button share one object, which is why the raw pointer can be captured here.
    area->addComponent<engine::Button>()->onClick.add([test] { test->OnClickADTest(); });
}
}  // namespace

ADTestPanel* BuildAdTestScreen(engine::Transform& canvas, MainUI& ui) {
    canvas.gameObject().addComponent<ShowBannerStart>();
    ADTestPanel* panel = DeveloperPanel(canvas);
    // The card is looked up by its object name, so renaming it in the settings panel removes the
    // way in. The ad panel is built and returned all the same, with just a warning in the log.
    engine::Transform* card =
        ui.mSettingPanel ? ui.mSettingPanel->transform().find("Card") : nullptr;
    if (!card) {
        engine::Log::warning("no settings card: the developer ad panel has no way in");
        return panel;
    }
    TapArea(*card, panel->gameObject());
    return panel;
}
