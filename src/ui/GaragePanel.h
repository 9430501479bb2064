// GaragePanel: the garage. It lists the vehicle cards, previews one in the 3D view, selects an
// owned one for the next level, buys an unowned one, and pays money for a rewarded video; the
// home screen reads its cards, its get-money bonus and its balance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"
#include "ui/GarageConfirmDiaolog.h"
#include "ui/GarageItem.h"
#include "ui/MainUI_Panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GaragePanel : public MainUI_Panel {
  public:
    // Raised by the show animation: the garage fills the screen, the home screen goes away.
    static constexpr std::string_view kCoverHomeEvent = "CoverHome";

    engine::Ref<GarageItem> mSelectedItem;           // the detail card
    std::vector<engine::Ref<GarageItem>> mItemList;  // in vehicle-table order
    engine::Ref<GarageConfirmDiaolog> mConfirmDialog;
    engine::Ref<engine::GameObject> mNotEnoughMoneyDiaolog;
    std::vector<engine::Sprite> mCarSprite;  // element i pictures card i
    engine::Ref<engine::Text> mVideoGetMoneyText;
    engine::Ref<engine::Text> mCurrentMoneyText;
    engine::Ref<engine::Text> mSelfMoneyText;  // balance in the not-enough-money popup
    engine::Ref<engine::GameObject> mSelfMoneyObj;
    engine::Sprite mOpenGarageSprite;  // the toggle button's two faces
    engine::Sprite mCloseGarageSprite;
    engine::Ref<engine::Image> mGarageButtonImage;
    bool mIsGaragePanelOpen = true;

    void UpdateGarage();
    void UpdateCurrentMoney();
    // Marks the card named mCarName as previewed and shows it, every other card not.
    void UpdateOpenGarage(const std::string& mCarName);
    // The price of the dearest owned vehicle (the first of equal prices), or 10000 when that
    // price is 0.
    int GetExpensiveCarPrice() const;
    // Back to the home screen.
    void OnClickClose();
    // The toggle button: shows the panel when its flag is set, hides it otherwise, and flips.
    void OnClickShowGaragePanel();
    // Takes the price, owns and selects the vehicle, saves, and refreshes the garage and home.
    void Purchase(GarageItem& bought);
    void OnClickNotEnoughMoney();
    void OnClickRob();
    void OnClickVideo();
    void ShowGarageBanner();
    virtual void PlayVideoSuccess(const std::string& msg);
    virtual void PlayVideoFailed();

    // The get-money video's reward: a quarter of GetExpensiveCarPrice, cut to whole money.
    int VideoBonus() const;
    // Stores a changed account value and saves the whole account at once.
    static void SaveAccount(const std::string& key, const std::string& value);

  protected:
    void start() override;
    void onAnimationEvent(std::string_view name) override;
};
