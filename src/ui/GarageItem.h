// GarageItem: one vehicle card of the garage (its name, price, picture, owned state and
// buttons); one more instance is the detail card of the previewed vehicle, with the buy, race
// and get-money buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class GaragePanel;

// Switches a part of a card (or of the garage) on or off; a part it lacks is passed over.
template <class T>
void ShowPart(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject().setActive(shown);
}
inline void ShowPart(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->setActive(shown);
}

class GarageItem : public engine::Component {
  public:
    engine::Ref<GaragePanel> mGaragePanel;
    std::string mName = "car name";
    int mPrice = 1000;
    float mSpeed = 0.6f;
    float mWeight = 0.3f;
    int mLevel = 1;
    bool mIsUnlock = false;
    bool mIsCurrentCar = false;
    float mVehicleMaxSpeed = 80.0f;
    float mVehicleMaxWeight = 3000.0f;
    engine::Ref<engine::GameObject> mBuyButton;
    engine::Ref<engine::Button> mPlayButton;      // detail card
    engine::Ref<engine::Button> mGetMoneyButton;  // detail card
    engine::Ref<engine::Text> mNameText;
    engine::Ref<engine::Image> mIcon;             // vehicle picture
    engine::Ref<engine::Text> mPriceText;         // detail card
    engine::Ref<engine::Text> mShowPriceText;     // inside the card's price badge
    engine::Ref<engine::Image> mLevelIcon;        // level badge, shown on the home panel
    engine::Ref<engine::Image> mOverburdenImage;  // the not-owned overlay
    engine::Ref<engine::Image> mSelectionImage;   // highlight of the previewed card
    engine::Ref<engine::Image> mConfirmImage;
    engine::Ref<engine::GameObject> mMoneyObj;  // the price badge
    engine::Prefab mVehicleTemplate;            // the street chase's car
    engine::Prefab mPlayerTemplate;             // the path race's car made for the player
    bool mIsSelectBool = false;                 // this card is the previewed one
    engine::Ref<GarageItem> mSelectGarageItem;  // detail card: the card the buy button buys

    void UpdateItem();
    void OnClickPreview();
    void OnClickGetMoney();
    void OnClickBuy();
    // Buys when this card is not owned; does nothing otherwise.
    void OnClickSelectAndBuy();

  private:
    // This card's place in the garage's list, or -1.
    int IndexInGarage() const;
    // The detail card's buttons for a previewed card that is not owned.
    void OfferPurchase(GarageItem& detail);
};
