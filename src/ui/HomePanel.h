// HomePanel: the home screen. It shows the balance and the current vehicle, opens the garage
// and the settings, sells money for a rewarded video, and starts a level with a three-second
// countdown ending in "GO!". Its mIsGameStart is the game-wide race-running flag.
#pragma once

#include <string>
#include <vector>

#include "ui/MainUI_Panel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ModePicker;

class HomePanel : public MainUI_Panel {
  public:
    // The preference-store key of the name the player races under, kept between launches.
    static constexpr const char* kPlayerNameKey = "PlayerName";

    engine::Ref<engine::Text> mMoneyText;
    engine::Ref<engine::Text> mLevelText;  // also refreshed with the profile
    engine::Ref<engine::Text> mPlayerInputNameText;
    engine::Ref<engine::Text> mGetMoneyText;  // balance in the not-enough-money popup
    engine::Ref<engine::Image> mCurrentCarIcon;
    engine::Ref<engine::Image> mCurrentCarLevel;
    engine::Ref<engine::Image> mLoadingPanel;  // cover the path race shows while it loads
    engine::Ref<engine::Text> mCurrentCarName;
    engine::Ref<engine::Text> mTimeCountDownText;
    engine::Ref<ModePicker> mModePicker;  // none: the path race is the only mode

    int mLevelTime = 0;
    bool mIsGameStart = false;    // a race is running
    bool mIsSettingOn = false;    // the settings popup is open
    bool mIsCameraStart = false;  // the race camera may leave its showroom pose
    bool mIsCount = true;         // the countdown may start its next one-second step
    int mRemainTime = 3;          // seconds left on the countdown
    bool mIsClick = false;        // the countdown is running
    bool mIsRelife = false;       // the running countdown follows a revive

    void UpdateProfile();
    // The level display, in the chosen mode's words, for an account level counted from 0.
    void ShowLevel(int level);
    void OnClickStart();
    void OnClickGarage();
    void OnClickSetting();
    void OnClickOpenNotEnoughMoeny();
    void OnClickGetMoney();
    virtual void PlayGetMoneyVideoSuccess(const std::string& msg);
    virtual void PlayGetMoneyVideoFailed();
    void StartCountDown();
    // The countdown's end: names the cars (unless it follows a revive) and starts the race.
    void HideTimeCountDownPanel();
    // Names (and, in the path race, flags) for the opponents, drawn without repeats from the
    // current race's name table.
    void RandomAICarName();
    // getCount distinct values of beginNum..endNum (both included), in the order drawn.
    static std::vector<int> GetRandomNumberList(int beginNum, int endNum, int getCount);

  protected:
    void start() override;
    void update() override;

  private:
    // The player's car takes the typed name, or "Player" (and, in the path race, the third flag).
    void NamePlayerCar() const;
};
