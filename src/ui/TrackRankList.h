// TrackRankList: the end-of-race rank list: one row per car (flag, name, score, kills, the
// player's outline, the most-kills badge), a turning light, the player's row pulsing, the reward
// on offer, and the collect and double-reward buttons that pay the current race's reward and move
// on to the next level. The list has rows for the race with the most cars; a race with fewer
// shows only its own. The money paid counts up on the home screen's balance, and the
// interstitial waits until the list has closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Outline;
class Text;
}  // namespace engine

class TrackRankList : public engine::Component {
  public:
    // Rows below this index pulse; the list shows no pulse for a player further down.
    static constexpr int kLastPulsedRow = 8;

    engine::Ref<engine::Image> mLightShow;
    std::vector<engine::Ref<engine::Text>> mPlayerNameTextList;
    std::vector<engine::Ref<engine::Text>> mPlayerScoreTextList;
    std::vector<engine::Ref<engine::Text>> mPlayerKillTextList;
    std::vector<engine::Ref<engine::Image>> mKillNumMaxImageList;
    std::vector<engine::Ref<engine::Image>> mAllRankImageList;
    std::vector<engine::Ref<engine::Outline>> mOuterFrameColorList;
    std::vector<engine::Ref<engine::Image>> mPlayerFlagImageList;  // row i: its car's flag
    engine::Ref<engine::Text> mOfferText;  // what collect pays, written when the list opens
    bool mIsTweenUp = true;                // a new pulse of the player's row may start
    bool mIsStartTwinkle = false;          // the list is on show

    // The path race opens the list: it turns and pulses, and its reward may be collected once.
    void Open();
    void OnClickCollect();
    void OnClickDoubleReward();
    virtual void PlayDoubleRewardVideoSuccess(const std::string& msg);

  protected:
    void onEnable() override;
    void update() override;

  private:
    // Pays gain × multiplier, raises the level and sends the player home for the next level; the
    // next race's list starts without a badge or an outline.
    void Collect(int multiplier);
    // After a collect: the balance counts up from `before` to what the account holds, and the
    // interstitial comes now that the list is gone.
    void AfterCollect(long long before);
    void StartTwinkle(int row);
    void ShowRowsOfRace();

    // The reward of this showing has been paid; a second tap (or a late video) pays nothing.
    bool mIsCollected = false;
};
