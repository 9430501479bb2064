// The garage's rewarded-video steps, its get-money bonus and its balance display.
#include "ui/GaragePanel.h"

#include "core/DataManager.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kBonusBaseWithoutPrice = 10000;

// A vehicle is owned exactly when the account holds its name under "Account.Vehicle".
bool IsOwned(const GarageItem& item) {
    return DataManager::mInstance &&
           DataManager::mInstance->getDataItemDeep("Account.Vehicle." + item.mName);
}
}  // namespace

void GaragePanel::PlayVideoSuccess([[maybe_unused]] const std::string& msg) {
    // The garage fills this in: pays the vehicle bought by video.
}

void GaragePanel::PlayVideoFailed() {
    // The garage fills this in: reports the failed vehicle video.
}

int GaragePanel::GetExpensiveCarPrice() const {
    int dearest = 0;
    bool found = false;
    for (const engine::Ref<GarageItem>& item : mItemList) {
        if (!item || !IsOwned(*item)) continue;
        if (!found || item->mPrice > dearest) dearest = item->mPrice;
        found = true;
    }
    return dearest == 0 ? kBonusBaseWithoutPrice : dearest;
}

// The garage also re-marks the previewed card here once its cards are built.
void GaragePanel::UpdateCurrentMoney() {
    if (!DataManager::mInstance || !mCurrentMoneyText) return;
    mCurrentMoneyText->setText(
        engine::formatN0(DataManager::mInstance->GetAccountFloat("Account.Money")));
}
