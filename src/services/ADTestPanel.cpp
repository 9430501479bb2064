// The developer ad panel's buttons.
#include "services/ADTestPanel.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"

void ADTestPanel::start() {
    if (AdManager::mInstance) AdManager::mInstance->mDebugText = mText;
}

void ADTestPanel::OnClickBanner() {
    if (AdManager::mInstance) AdManager::mInstance->RequestBanner();
}

void ADTestPanel::OnClickInterstitial() {
    if (AdManager::mInstance) AdManager::mInstance->ShowInterstitials();
}

// No reward kind is set here: a success pays whatever kind was requested last.
void ADTestPanel::OnClickReward() {
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo();
}

void ADTestPanel::OnClickClose() {
    gameObject().setActive(false);
}

void ADTestPanel::OnClickTestSuite() {
    if (!AdManager::mInstance) return;
    engine::AdRequest request;
    // An empty field names no device; the suite opens without one.
    if (mInputField && !mInputField->text().empty())
        request.testDevices.push_back(mInputField->text());
    AdManager::mInstance->network().openTestSuite(AdManager::mInstance->mAndroidAppID, request);
}
