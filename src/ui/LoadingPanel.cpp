// The loading bar's tween and label, and the dismissal of the no-video notice.
#include "ui/LoadingPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LoadingPanel* LoadingPanel::mInstance = nullptr;

LoadingPanel::LoadingPanel() {
    mInstance = this;
}

LoadingPanel::~LoadingPanel() {
    if (mInstance == this) mInstance = nullptr;
}

void LoadingPanel::UpdateProgress(float percent, const std::string& step_name) {
    engine::Tweens::kill(kPercentTweenId);
    mCurrentStep = engine::Localization::getTerm(step_name);
    // The bar may also move back; the time is the distance over the speed either way.
    const float seconds = std::abs(percent - mCurrentPercent) / mSpeed;
    engine::tweenFloat(*this, mCurrentPercent, percent, seconds, [this](float value) {
        UpdatePercent(value);
    }).setId(kPercentTweenId);
}

void LoadingPanel::UpdatePercent(float percent) {
    mCurrentPercent = percent;
    if (mProgressBar) mProgressBar->setFillAmount(percent);
    if (mProgressText)
        mProgressText->setText(mCurrentStep + " : " +
                               std::to_string(std::lround(percent * 100.0f)) + "%");
}

void LoadingPanel::OnClickCloseNoVideo() {
    if (mNoVideoRoot) mNoVideoRoot->setActive(false);
    gameObject().setActive(false);
}
