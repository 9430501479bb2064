// AdScreen: the ad network's state shown every frame, and its layout.
#include "services/AdScreen.h"

#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/DonotDestory.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using UiKit::Palette;

// Above the interface, the race and the loading panel.
constexpr int kAdCanvasOrder = 200;

// Picks the line for the ad's stage: starting, ended or counting down. Only a rewarded video has a
// closing message; another format shows an empty line once it has ended.
std::string CountdownText(const engine::AdOverlay& ad) {
    const bool rewarded = ad.format == engine::AdFormat::RewardedVideo;
    if (!ad.started) return engine::Localization::getTerm("ad_starting");
    if (ad.ended) {
        return rewarded ? engine::Localization::getTerm("ad_reward_earned") : std::string();
    }
    // Rounded up, so 2.1 seconds left reads 3 and 0.2 still reads 1; zero appears only when no
    // time is left.
    std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft)));
    return UiKit::Term(rewarded ? "ad_reward_in" : "ad_ends_in", seconds);
}

// Runs for several objects every frame, so it touches an object only when its state really
// changes, and skips an unset reference.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->setActive(on);
}
}  // namespace

// Looked up on each call and not kept, so the screen follows the world's current service. The
// result may be null, and callers check it.
engine::AdNetwork* AdScreen::network() const {
    return world().service<engine::AdNetwork>();
}

// Only tells the network. The overlay itself goes away in a later lateUpdate, once the network
// reports no ad.
void AdScreen::OnClickClose() {
    if (engine::AdNetwork* n = network()) n->closeAd();
}

void AdScreen::OnClickCloseTestSuite() {
    if (engine::AdNetwork* n = network()) n->closeTestSuite();
}

// Derives the whole screen from the network's state on every frame, so no show or hide event can
// be missed. Without a network, the ad, banner and test suite are all hidden.
void AdScreen::lateUpdate() {
    engine::AdNetwork* n = network();
    std::optional<engine::AdOverlay> ad = n ? n->overlay() : std::nullopt;
    SetActive(mOverlay, ad.has_value());
    // Set on every frame in both directions, so the sound comes back by itself when the ad is
    // gone.
    if (AudioManager* audio = AudioManager::mInstance) audio->SetDucked(ad.has_value());
    if (ad) {
        if (mCountdown) mCountdown->setText(CountdownText(*ad));
        if (mUnit) mUnit->setText(ad->unitId);
        SetActive(mClose, ad->canClose);
    }
    // One strip stands for the banners, however many are visible.
    SetActive(mBanner, n && !n->visibleBanners().empty());
    const bool suite = n && n->testSuiteOpen();
    SetActive(mTestSuite, suite);
    // The list is put together again each frame, but only while the suite is open, so changes of
    // state show at once.
    if (suite && mTestSuiteLines) {
        std::string text;
        for (const std::string& line : n->testSuiteLines())
            text += line + "\n";
        mTestSuiteLines->setText(text);
    }
}

// Builds three hidden panels (ad, banner, test suite) and hands their objects to the screen, whose
// lateUpdate shows them. The component sits on the canvas object, which stays active; on a panel
// it would stop updating as soon as that panel was hidden.
AdScreen* BuildAdScreen() {
    engine::Canvas* canvas = UiKit::ScreenCanvas("AdCanvas", kAdCanvasOrder);
    canvas->gameObject().addComponent<DonotDestory>();
    auto* screen = canvas->gameObject().addComponent<AdScreen>();
    engine::Transform& root = canvas->transform();

    // The ad: it covers and blocks everything under it.
    engine::GameObject* overlay = UiKit::Fill(root, "Ad");
    // Alpha 240 of 255 leaves the game just faintly visible behind the ad.
    overlay->addComponent<engine::Image>()->setColor(engine::Color::rgb255(10, 12, 20, 240));
    engine::Transform& ad = overlay->transform();
    UiKit::Label(ad, "Title", engine::Localization::getTerm("ad_title"), {0.5f, 0.5f}, {0, 160},
                 {660, 90}, 64, Palette::kText);
    screen->mUnit =
        UiKit::Label(ad, "Unit", "", {0.5f, 0.5f}, {0, 90}, {660, 40}, 24, Palette::kTextDim);
    screen->mCountdown =
        UiKit::Label(ad, "Countdown", "", {0.5f, 0.5f}, {0, -20}, {660, 70}, 44, Palette::kAccent);
    // The button's object is kept, not the button, because lateUpdate switches the whole object on
    // when the ad may be closed. The handler can hold a plain pointer, as the button lives under
    // the screen's own canvas.
    screen->mClose = &UiKit::MakeButton(ad, "Close", engine::Localization::getTerm("close"),
                                        {1.0f, 1.0f}, {-30, -30}, {200, 84}, Palette::kSurfaceLight,
                                        [screen] { screen->OnClickClose(); })
                          ->gameObject();
    overlay->setActive(false);
    screen->mOverlay = overlay;

    engine::Image* banner =
        UiKit::Panel(root, "Banner", {0.5f, 1.0f}, {0, 0}, {720, 100}, Palette::kAccentDark, 0);
    UiKit::Label(banner->transform(), "Label", engine::Localization::getTerm("ad_banner"),
                 {0.5f, 0.5f}, {0, 0}, {700, 60}, 34, Palette::kText);
    banner->gameObject().setActive(false);
    screen->mBanner = &banner->gameObject();

    engine::Image* suite =
        UiKit::Panel(root, "TestSuite", {0.5f, 0.5f}, {0, 0}, {680, 900}, Palette::kSurface);
    engine::Transform& list = suite->transform();
    UiKit::Label(list, "Title", engine::Localization::getTerm("test_suite_title"), {0.5f, 1.0f},
                 {0, -30}, {620, 60}, 40, Palette::kText);
    // Anchored to the upper left, so the text grows downwards as a list.
    screen->mTestSuiteLines = UiKit::Label(list, "Units", "", {0.5f, 1.0f}, {0, -110}, {620, 640},
                                           26, Palette::kTextDim, engine::TextAnchor::UpperLeft);
    UiKit::MakeButton(list, "Close", engine::Localization::getTerm("close"), {0.5f, 0.0f}, {0, 30},
                      {300, 90}, Palette::kAccentDark,
                      [screen] { screen->OnClickCloseTestSuite(); });
    suite->gameObject().setActive(false);
    screen->mTestSuite = &suite->gameObject();
    return screen;
}
