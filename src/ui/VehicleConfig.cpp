// The vehicle table read into the garage's cards.
#include "ui/VehicleConfig.h"

#include "core/CsvTable.h"
#include "ui/GaragePanel.h"

// Copies each table row into the garage card with the same index, then gives the card reached
// through mSelectedItem the same two maximums as the others. With no garage set, the table is not
// read at all.
void VehicleConfig::awake() {
    GaragePanel* garage = mGaragePanel.get();
    if (!garage) return;
    CsvTable("Vehicles", kFieldsNeeded)
        .fillingList(garage->mItemList.size())
        .read(mVehicleConfig, [&](const CsvRow& row) {
            GarageItem* item = garage->mItemList[row.index()].get();
            if (!item) return;
            item->mName = row.text(0);
            item->mLevel = row.integer(1);
            item->mWeight = row.decimal(2);
            item->mSpeed = row.decimal(3);
            item->mPrice = row.integer(4);
            // There may be fewer sprites than cards: a card past the last sprite, or one without
            // an icon, keeps the picture it had.
            if (row.index() < garage->mCarSprite.size() && item->mIcon)
                item->mIcon->setSprite(garage->mCarSprite[row.index()]);
            item->mVehicleMaxSpeed = mVehicleMaxSpeed;
            item->mVehicleMaxWeight = mVehicleMaxWeight;
        });
    if (GarageItem* detail = garage->mSelectedItem.get()) {
        detail->mVehicleMaxSpeed = mVehicleMaxSpeed;
        detail->mVehicleMaxWeight = mVehicleMaxWeight;
    }
}
