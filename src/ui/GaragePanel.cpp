// The garage: its refresh from the account, the previewed card, the get-money bonus and
// video, and the race button.
#include "ui/GaragePanel.h"

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Garage3DView.h"
#include "ui/HomePanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MainUI.h"
#include "ui/PlayerManager.h"

namespace {
// Stands in for the dearest price when no vehicle is owned or the owned ones are all free; with
// kVideoShare the bonus is then 2500.
constexpr int kBonusBaseWithoutPrice = 10000;
constexpr float kVideoShare = 0.25f;

// A vehicle is owned exactly when the account holds its name under "Account.Vehicle".
bool IsOwned(const GarageItem& item) {
    return DataManager::mInstance &&
           DataManager::mInstance->getDataItemDeep("Account.Vehicle." + item.mName);
}

void Progress(int step) {
    engine::Log::info("--UpdateGarage : " + std::to_string(step));
}

HomePanel* Home() {
    return MainUI::mInstance ? MainUI::mInstance->mHomePanel.get() : nullptr;
}

void RichEvent(const std::string& name) {
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->Tracking_RichEvent(name, "");
}
}  // namespace

void GaragePanel::start() {
    UpdateGarage();
}

// The home screen's "HideCountDown" state shows nothing of it; "ShowPanel" brings it back.
void GaragePanel::onAnimationEvent(std::string_view name) {
    HomePanel* home = Home();
    if (name == kCoverHomeEvent && home) home->OnSetTrigger("HideCountDown");
}

void GaragePanel::OnClickClose() {
    HidePanel();
    if (HomePanel* home = Home()) home->ShowPanel();
}

// Saves the account file after this single change. Purchase doesn't use it, as it makes three
// changes and saves them together.
void GaragePanel::SaveAccount(const std::string& key, const std::string& value) {
    DataManager* data = DataManager::mInstance;
    if (!data) return;
    data->AddData(key, value, "");
    data->SaveDataItem("Account", "Account.dat");
}

// The detail card takes the current vehicle's owned state too, so that its own refresh shows
// the buy button only for a vehicle that is not owned.
void GaragePanel::UpdateGarage() {
    Progress(1);
    // The first card is the fallback when no card bears the current vehicle's name, and index 0
    // matches it. Should that entry be empty too, the refresh ends after the cards in the list
    // have been updated.
    GarageItem* current = mItemList.empty() ? nullptr : mItemList.front().get();
    int index = 0;
    Progress(2);
    const std::string currentName =
        DataManager::mInstance ? DataManager::mInstance->GetAccountString("Account.CurrentVehicle")
                               : std::string();
    for (std::size_t i = 0; i < mItemList.size(); ++i) {
        GarageItem* item = mItemList[i].get();
        if (!item) continue;
        // Ownership is read from the account on every refresh and must be set before UpdateItem,
        // which shows or hides the card's parts by it.
        item->mIsUnlock = IsOwned(*item);
        item->UpdateItem();
        ShowPart(item->mConfirmImage, item->mIsSelectBool && !item->mIsUnlock);
        if (item->mName == currentName) {
            current = item;
            index = static_cast<int>(i);
        }
    }
    Progress(3);
    GarageItem* detail = mSelectedItem.get();
    if (!current || !detail) return;
    // The detail card's name has to be set before UpdateCurrentMoney runs below, since that passes
    // it on to choose the card to highlight. The price is not copied into the detail card's
    // mPrice; only its text is written, and only for a vehicle not owned.
    detail->mName = current->mName;
    detail->mVehicleTemplate = current->mVehicleTemplate;
    detail->mPlayerTemplate = current->mPlayerTemplate;
    detail->mIsUnlock = current->mIsUnlock;
    ShowPart(detail->mBuyButton, !current->mIsUnlock);
    ShowPart(detail->mPlayButton, current->mIsUnlock);
    if (!current->mIsUnlock && detail->mPriceText)
        detail->mPriceText->setText(engine::formatN0(current->mPrice));
    Progress(4);
    detail->UpdateItem();
    Progress(5);
    // Reached only after the detail card has taken over the templates, and only for an owned
    // vehicle, so a fallback card the player does not own is not set up as the player's car.
    if (current->mIsUnlock && PlayerManager::mInstance) PlayerManager::mInstance->SetupVehicle();
    Progress(6);
    if (Garage3DView::mInstance) Garage3DView::mInstance->SetupVehicle(index);
    Progress(7);
    UpdateCurrentMoney();
}

void GaragePanel::UpdateCurrentMoney() {
    if (!DataManager::mInstance) return;
    if (mCurrentMoneyText)
        mCurrentMoneyText->setText(
            engine::formatN0(DataManager::mInstance->GetAccountFloat("Account.Money")));
    // Besides the money text, this marks the detail card's vehicle in the list again, so each
    // caller also resets the highlights, the detail card's buttons and the 3D model.
    if (mSelectedItem) UpdateOpenGarage(mSelectedItem->mName);
}

// Matches by name and goes through the whole list, so the marks of cards previewed earlier are
// cleared. If no card bears the name, nothing stays highlighted and the detail card and 3D view
// are left as they were.
void GaragePanel::UpdateOpenGarage(const std::string& mCarName) {
    GarageItem* detail = mSelectedItem.get();
    for (std::size_t i = 0; i < mItemList.size(); ++i) {
        GarageItem* item = mItemList[i].get();
        if (!item) continue;
        const bool previewed = item->mName == mCarName;
        item->mIsSelectBool = previewed;
        ShowPart(item->mSelectionImage, previewed);
        ShowPart(item->mConfirmImage, previewed);
        if (!previewed) continue;
        if (detail && detail->mNameText) detail->mNameText->setText(mCarName);
        // A get-money offer left by the preview of a vehicle the player could not afford
        // would otherwise stand over the race button.
        if (detail) {
            ShowPart(detail->mBuyButton, false);
            ShowPart(detail->mGetMoneyButton, false);
            ShowPart(detail->mPlayButton, true);
        }
        if (Garage3DView::mInstance) Garage3DView::mInstance->SetupVehicle(static_cast<int>(i));
    }
}

// The highest price among the owned vehicles, the base of the video bonus. Owning vehicles at 1000
// and 5000 gives 5000; owning none, or only free ones, gives kBonusBaseWithoutPrice.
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

int GaragePanel::VideoBonus() const {
    // The cast drops the fraction: a dearest price of 5000 pays 1250, and one of 1010 pays 252
    // rather than 252.5.
    return static_cast<int>(static_cast<float>(GetExpensiveCarPrice()) * kVideoShare);
}

void GaragePanel::OnClickNotEnoughMoney() {
    if (mSelfMoneyText && DataManager::mInstance)
        mSelfMoneyText->setText(
            engine::formatN0(DataManager::mInstance->GetAccountInt("Account.Money")));
}

// The garage goes away with the 3D view, so the race shows behind the countdown.
void GaragePanel::OnClickRob() {
    if (Garage3DView::mInstance && Garage3DView::mInstance->m3DPoint)
        Garage3DView::mInstance->m3DPoint->setActive(false);
    OnSetTrigger("HidePanel");
    if (HomePanel* home = Home()) home->OnClickStart();
}

void GaragePanel::OnClickVideo() {
    RichEvent("garage_video_open");
    if (AdManager::mInstance) AdManager::mInstance->ShowRewardVideo(MainUI::WhichVideo::BuyCar);
}

void GaragePanel::ShowGarageBanner() {
    if (AdManager::mInstance) AdManager::mInstance->ShowBanner();
}

void GaragePanel::PlayVideoSuccess([[maybe_unused]] const std::string& msg) {
    DataManager* data = DataManager::mInstance;
    if (!data) return;
    // The bonus is worked out at the moment of payment from the vehicles owned then, and the new
    // balance is saved before the refresh below reads it.
    SaveAccount("Account.Money", std::to_string(engine::saturatingAdd(
                                     data->GetAccountInt("Account.Money"), VideoBonus())));
    // The refresh starts from the saved current vehicle, so a preview of one the player could not
    // afford is dropped and its get-money button hidden, even if the bonus now covers the price.
    UpdateGarage();
    if (HomePanel* home = Home()) home->UpdateProfile();
    OnSetTrigger("ShowPanel");
    RichEvent("garage_video_success");
}

// No money is touched here; the loading screen's circle gives way to its no-video notice.
void GaragePanel::PlayVideoFailed() {
    RichEvent("garage_video_failed");
    if (LoadingPanel* loading = LoadingPanel::mInstance) {
        ShowPart(loading->mCircleRoot, false);
        ShowPart(loading->mNoVideoRoot, true);
    }
}

// The balance covered the price when the buy button showed, so the purchase does not test it.
void GaragePanel::Purchase(GarageItem& bought) {
    DataManager* data = DataManager::mInstance;
    if (!data) return;
    // The price is widened before its sign is turned, so the negation cannot overflow an int. A
    // balance of 2500 and a price of 1000 leave 1500.
    data->AddData("Account.Money",
                  std::to_string(engine::saturatingAdd(data->GetAccountInt("Account.Money"),
                                                       -static_cast<long long>(bought.mPrice))),
                  "");
    // The ownership entry is what IsOwned looks for, and the bought vehicle becomes the current
    // one as well. Both must be in the account before UpdateGarage, which rebuilds the cards and
    // the detail card from them.
    data->AddData("Account.Vehicle." + bought.mName, "1", "");
    data->AddData("Account.CurrentVehicle", bought.mName, "");
    engine::Log::info(bought.mName);
    data->SaveDataItem("Account", "Account.dat");

    UpdateGarage();
    for (const engine::Ref<GarageItem>& item : mItemList) {
        if (item) item->mIsSelectBool = false;
    }
    // Clearing the flags does not leave the garage without a selection: this second refresh ends
    // in UpdateOpenGarage, which selects the card named as the current vehicle, now the bought
    // one.
    UpdateGarage();
    if (HomePanel* home = Home()) home->UpdateProfile();
    UpdateCurrentMoney();
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->SingleEvent("get_car_" + bought.mName);
}

void GaragePanel::OnClickShowGaragePanel() {
    // The trigger and the sprite are both chosen by the value from before the flip, so they change
    // together on every click.
    const bool wasOpen = mIsGaragePanelOpen;
    mIsGaragePanelOpen = !wasOpen;
    OnSetTrigger(wasOpen ? "ShowPanel" : "HidePanel");
    if (mGarageButtonImage)
        mGarageButtonImage->setSprite(wasOpen ? mCloseGarageSprite : mOpenGarageSprite);
}
