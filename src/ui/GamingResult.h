// GamingResult: the in-race progress and money widget: the live ranks and the leader's crown,
// the progress bar with the player's and the leader's icons, the crash screen's figures, the
// level number and the street chase's robbery money.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GamingResult : public engine::Component {
  public:
    static constexpr const char* kRobberyTweenId = "RobberyMoney";
    static constexpr float kRobberyTweenSeconds = 1.0f;
    // The bar closes this many times its gap to the player's progress per second.
    static constexpr float kBarFollowRate = 10.0f;

    engine::Ref<engine::Image> mProgressBarImage;  // fill 0..1: the player's share of the course
    engine::Ref<engine::Image> mProgressIconImage;
    engine::Ref<engine::Image> mProgressFirstIconImage;
    engine::Ref<engine::Text> mKillRewardText;
    engine::Ref<engine::Text> mRankingText;
    engine::Ref<engine::Text> mCurrentKillNumText;
    engine::Ref<engine::Text> mCheckPointText;
    engine::Ref<engine::Text> mDieCompletedText;
    engine::Ref<engine::Text> mDieKillText;
    engine::Ref<engine::GameObject> mMax;  // right end of the bar
    engine::Ref<engine::GameObject> mMin;  // left end of the bar
    // Every street level's robbery money starts from the bank's take.
    static constexpr float kBankMoney = 10000.0f;

    float mTotalMoney = kBankMoney;
    float mCurrentMoney = 0.0f;
    bool mIsGaming = true;
    bool mIsSuccess = false;
    int mCurrentFirstPlayer = 0;
    engine::Ref<engine::Text> mMoneyText;  // shows mCurrentMoney while it counts, may be absent

    // Shows the number of the level about to be played.
    void StartGame();
    void RobberyMoney(float money);
    // A level's robbery money starts again from the bank's take: what the home step paid, and
    // what an arrested attempt collected, is not paid again.
    void StartRobbery();
    void BattleIconSlider();
    void BattleFirstIconSlider(float mFillAmount);
    // "mm:ss"; minutes keep a leading zero below ten.
    static std::string FormatTwoTime(int totalSeconds);
    // In the interface language: in English 1 -> "1st", 2 -> "2nd", 3 -> "3rd", 11 -> "11th",
    // 22 -> "22nd".
    static std::string RankText(int position);

  protected:
    void update() override;

  private:
    // Ranks the current race's cars, shows each car's rank and the player's rank and kills.
    void UpdateRanks();
    // RankText(position), made once per race: the ranks are written every frame.
    const std::string& CachedRankText(int position);
    // Moves the bar and the icons and writes the crash screen's figures.
    void UpdateProgress();
    // The x between the bar's ends at fraction f, and the height of marker.
    engine::Vec3 BarPoint(float f, const engine::GameObject& marker) const;

    std::vector<std::string> mRankTexts;  // element i: RankText(i + 1)
};
