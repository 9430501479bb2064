// A vehicle card's display and the player's steps on it: preview, purchase and the get-money
// popup.
#include "ui/GarageItem.h"

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/Garage3DView.h"
#include "ui/GaragePanel.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"

namespace {
void RefreshHome() {
    if (MainUI::mInstance && MainUI::mInstance->mHomePanel)
        MainUI::mInstance->mHomePanel->UpdateProfile();
}

// Without account data the balance counts as 0, so any vehicle with a price above 0 is treated as
// not affordable.
int Balance() {
    return DataManager::mInstance ? DataManager::mInstance->GetAccountInt("Account.Money") : 0;
}
}  // namespace

// Serves the cards in the list and the detail card alike. ShowPart passes over a part the card
// lacks, so neither kind needs its own version. The state comes from mIsUnlock, which
// GaragePanel::UpdateGarage sets before calling this.
void GarageItem::UpdateItem() {
    if (mNameText) mNameText->setText(mName);
    ShowPart(mBuyButton, !mIsUnlock);
    ShowPart(mOverburdenImage, !mIsUnlock);
    ShowPart(mMoneyObj, !mIsUnlock);
    if (mShowPriceText) mShowPriceText->setText(engine::formatN0(mPrice));
}

// Looks the card up by identity, not by name. The result doubles as the model index of the 3D
// view, and -1, for a card outside the list, makes that view show no model.
int GarageItem::IndexInGarage() const {
    if (!mGaragePanel) return -1;
    const auto& list = mGaragePanel->mItemList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GarageItem::OnClickPreview() {
    GaragePanel* garage = mGaragePanel.get();
    GarageItem* detail = garage ? garage->mSelectedItem.get() : nullptr;
    if (!detail) return;
    for (const engine::Ref<GarageItem>& item : garage->mItemList) {
        if (item) item->mIsSelectBool = item.get() == this;
    }
    if (Garage3DView::mInstance) Garage3DView::mInstance->SetupVehicle(IndexInGarage());
    if (detail->mNameText) detail->mNameText->setText(mName);
    // Previewing an owned vehicle also makes it the current one. The name must be saved before
    // UpdateGarage, which reads "Account.CurrentVehicle" back to decide which card fills the
    // detail card.
    if (mIsUnlock) {
        ShowPart(detail->mGetMoneyButton, false);
        ShowPart(detail->mBuyButton, false);
        GaragePanel::SaveAccount("Account.CurrentVehicle", mName);
        garage->UpdateGarage();
        // A balance equal to the price is enough: at a price of 1000, 999 leads to the get-money
        // button and 1000 to the purchase offer.
        RefreshHome();
    } else if (Balance() < mPrice) {
        ShowPart(detail->mGetMoneyButton, true);
        ShowPart(detail->mBuyButton, false);
    } else {
        OfferPurchase(*detail);
    }
    ShowPart(detail->mPlayButton, mIsUnlock);
    // Highlights are drawn last from the flags, because in the owned case UpdateGarage has set
    // those flags anew in between.
    for (const engine::Ref<GarageItem>& item : garage->mItemList) {
        if (item) ShowPart(item->mSelectionImage, item->mIsSelectBool);
    }
}

void GarageItem::OfferPurchase(GarageItem& detail) {
    // The detail card remembers which card is on offer; OnClickBuy reads it back from there,
    // whichever card's button called it.
    detail.mSelectGarageItem = this;
    ShowPart(detail.mGetMoneyButton, false);
    ShowPart(detail.mBuyButton, true);
    if (detail.mPriceText) detail.mPriceText->setText(engine::formatN0(mPrice));
}

// The buy button only shows when the balance covers the price, so the purchase does not test
// it again.
void GarageItem::OnClickBuy() {
    GaragePanel* garage = mGaragePanel.get();
    GarageItem* detail = garage ? garage->mSelectedItem.get() : nullptr;
    // Stays null until a purchase has been offered, and the click then does nothing.
    GarageItem* bought = detail ? detail->mSelectGarageItem.get() : nullptr;
    if (bought) garage->Purchase(*bought);
}

void GarageItem::OnClickSelectAndBuy() {
    if (!mIsUnlock) OnClickBuy();
}

void GarageItem::OnClickGetMoney() {
    GaragePanel* garage = mGaragePanel.get();
    if (!garage) return;
    garage->OnClickNotEnoughMoney();
    garage->OnSetTrigger("ShowNotEnoughMoney");
    // The amount shown comes from the same VideoBonus that PlayVideoSuccess pays out.
    if (garage->mVideoGetMoneyText)
        garage->mVideoGetMoneyText->setText(engine::formatN0(garage->VideoBonus()));
}
