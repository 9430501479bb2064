// GaragePanel: the garage. Here its rewarded-video steps, which the video dispatch calls, and
// what the home screen reads of it: the vehicle cards, the get-money bonus and the balance.
#pragma once

#include <string>
#include <vector>

#include "ui/GarageItem.h"
#include "ui/MainUI_Panel.h"

namespace engine {
class Text;
}  // namespace engine

class GaragePanel : public MainUI_Panel {
  public:
    std::vector<engine::Ref<GarageItem>> mItemList;  // in vehicle-table order
    engine::Ref<engine::Text> mCurrentMoneyText;

    virtual void PlayVideoSuccess(const std::string& msg);
    virtual void PlayVideoFailed();

    // The price of the dearest owned vehicle (the first of equal prices), or 10000 when that
    // price is 0.
    int GetExpensiveCarPrice() const;
    void UpdateCurrentMoney();
};
