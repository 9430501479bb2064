// The confirmation card: the remembered vehicle's picture and price, and its purchase.
#include "ui/GarageConfirmDiaolog.h"

#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GarageItem.h"
#include "ui/GaragePanel.h"

void GarageConfirmDiaolog::SetupItem(GarageItem& item) {
    mGarageItem = &item;
    if (mIcon && item.mIcon) mIcon->setSprite(item.mIcon->sprite());
    if (mPriceText) mPriceText->setText(engine::formatN0(item.mPrice));
}

void GarageConfirmDiaolog::OnClickConfirmBuyCar() {
    if (mGaragePanel && mGarageItem) mGaragePanel->Purchase(*mGarageItem);
}
