// RacePause: the pause while the game is away from the player, and its overlay.
#include "ui/RacePause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/AppFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/kit/UiKit.h"

namespace {
// Over the main interface and the loading panel; under nothing the game draws.
constexpr int kPauseCanvasOrder = 200;
}  // namespace

// Without a main interface or a home panel no race counts as running, so nothing gets paused.
bool RacePause::RaceRunning() {
    const HomePanel* home = MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
    return home && (home->mIsGameStart || home->mIsClick);
}

// Losing the focus pauses by itself, but regaining it merely shows the button; the race waits for
// a click. Losing it again hides the button.
void RacePause::update() {
    const bool focused = engine::AppFocus::focused();
    if (!mIsPaused && !focused && RaceRunning()) Pause();
    if (mIsPaused && mResumeButton && mResumeButton->activeSelf() != focused)
        mResumeButton->setActive(focused);
}

void RacePause::Pause() {
    mIsPaused = true;
    // The scale must be saved before it is zeroed. Since update calls Pause only when not yet
    // paused, a saved scale is not overwritten by the pause's own 0.
    mTimeScale = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
    mPausedSounds.clear();
    for (engine::AudioSource* sound : world().findObjectsOfType<engine::AudioSource>()) {
        // Sounds that are not playing now stay off the list, so resuming cannot start them.
        if (!sound->isPlaying()) continue;
        sound->pause();
        mPausedSounds.emplace_back(sound);
    }
    if (mResumeButton) mResumeButton->setActive(false);
    if (mOverlay) mOverlay->setActive(true);
}

void RacePause::OnClickResume() {
    // A second click must not put back an old time scale over one set since.
    if (!mIsPaused) return;
    mIsPaused = false;
    engine::Time::setTimeScale(mTimeScale);
    for (const engine::Ref<engine::AudioSource>& sound : mPausedSounds) {
        // A sound may have gone during the pause; its reference is then empty and is passed over.
        if (sound) sound->resume();
    }
    mPausedSounds.clear();
    if (mOverlay) mOverlay->setActive(false);
}

RacePause* BuildRacePause() {
    using UiKit::Palette;
    using UiKit::Term;
    engine::Canvas* canvas = UiKit::ScreenCanvas("PauseCanvas", kPauseCanvasOrder);
    // The component sits on the canvas, not on the overlay it hides, so update keeps running and
    // can notice the lost focus.
    auto* pause = canvas->gameObject().addComponent<RacePause>();
    engine::GameObject* overlay = UiKit::Fill(canvas->transform(), "Overlay");
    overlay->addComponent<engine::Image>()->setColor(Palette::kShade);  // takes every touch
    engine::Transform& card = UiKit::Panel(overlay->transform(), "Card", {0.5f, 0.5f}, {0, 0},
                                           {600, 420}, Palette::kSurface, 32)
                                  ->transform();
    UiKit::Label(card, "Title", Term("pause_title"), {0.5f, 1.0f}, {0, -48}, {540, 80}, 60,
                 Palette::kAccent);
    UiKit::Label(card, "Message", Term("pause_message"), {0.5f, 1.0f}, {0, -150}, {540, 60}, 32,
                 Palette::kTextDim);
    engine::Button* resume = UiKit::MakeButton(
        card, "Resume", Term("pause_resume"), {0.5f, 0.0f}, {0, 48}, {420, 110}, Palette::kGo,
        [pause] { pause->OnClickResume(); }, 44);
    pause->mResumeButton = &resume->gameObject();
    pause->mOverlay = overlay;
    overlay->setActive(false);
    return pause;
}
