// The fail screen: its revive countdown, the revive video request and the revive itself.
#include "ui/PathPlayerFail.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "race/CurrentRace.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/GamingPanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
// Drives the revive offer after a crash. PlayerHaveFaid opens the screen and starts the countdown,
// OnClickRelife requests the video, and MainUI::VideoSuccess comes back through
// PlayRelifeVideoSuccess. The fixed tween id lets a new offer find and replace the countdown of an
// earlier one.
constexpr const char* kCountdownId = "PathPlayerFail_mIsTime";

GamingPanel* Gaming() {
    return MainUI::mInstance ? MainUI::mInstance->mGamingPanel.get() : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}
}  // namespace

void PathPlayerFail::PlayerHaveFaid() {
    gameObject().setActive(true);
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("ReLife");
    ShowButton(mOpenVideoButton, true);
    // A countdown left from an earlier offer would otherwise hide the button in the middle of this
    // one.
    engine::Tweens::kill(kCountdownId);
    engine::Sequence& countdown = engine::sequence(*this).setId(kCountdownId);
    if (engine::Image* fill = mProgressBarImage.get()) {
        fill->setFillAmount(1);
        // The tween holds its own reference and checks it at each step, as the image may go away
        // while the countdown runs.
        engine::Ref<engine::Image> image = mProgressBarImage;
        countdown.append(engine::tweenFloat(*this, 1, 0, kReviveOfferSeconds, [image](float v) {
                             if (image) image->setFillAmount(v);
                         }).setEase(engine::Ease::Linear));
    } else {
        // Without a bar the same time still has to pass, so the button disappears 5.1 s after
        // opening in both cases.
        countdown.appendInterval(kReviveOfferSeconds);
    }
    countdown.appendInterval(kHideButtonSeconds).appendCallback([this] {
        ShowButton(mOpenVideoButton, false);
    });
}

void PathPlayerFail::OnClickRelife() {
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->SingleEvent("ReLife_video_open");
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::ReLife);
}

// The opponents keep their names, as the countdown that follows a revive names nobody.
void PathPlayerFail::PlayRelifeVideoSuccess([[maybe_unused]] const std::string& msg) {
    CurrentRace* race = CurrentRace::Get();
    HomePanel* home = MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
    // Everything the revive needs is checked before anything changes, so a missing race, car or
    // home panel leaves the fail screen as it was.
    if (!race || !race->HasPlayerCar() || !home) return;
    // Hiding the home panel also stops its buttons from taking clicks, while the race panel takes
    // its place.
    home->OnSetTrigger("HidePanel");
    if (GamingPanel* gaming = Gaming()) gaming->OnSetTrigger("ShowPanel");
    race->RevivePlayer(*this);
    home->mIsClick = true;
    home->mIsRelife = true;
    // Closed last, after RevivePlayer has been handed this component.
    gameObject().setActive(false);
}
