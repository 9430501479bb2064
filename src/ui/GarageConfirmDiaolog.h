// GarageConfirmDiaolog: a purchase confirmation card: it shows the vehicle it was set up with
// and buys it when confirmed.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GarageItem;
class GaragePanel;

class GarageConfirmDiaolog : public engine::Component {
  public:
    engine::Ref<GaragePanel> mGaragePanel;
    engine::Ref<GarageItem> mGarageItem;  // the card to buy
    engine::Ref<engine::Image> mIcon;
    engine::Ref<engine::Text> mPriceText;

    void SetupItem(GarageItem& item);
    void OnClickConfirmBuyCar();
};
