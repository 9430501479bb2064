// The result widget's per-frame ranking and progress, its level number and its robbery money.
#include "ui/GamingResult.h"

#include <cmath>
#include <cstdio>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "modes/path/PathTriggerFinish.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/UiKit.h"

namespace {
bool RaceRunning() {
    const MainUI* ui = MainUI::mInstance;
    if (!ui || !ui->mHomePanel || !ui->mHomePanel->mIsGameStart) return false;
    const PathCarManager* race = PathCarManager::mInstance;
    return race && race->mPathTriggerFinish && !race->mPathTriggerFinish->mIsFinish &&
           race->mNewPath && race->PlayerCar();
}

// Most of these texts stay the same from one frame to the next: compared before it is copied.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) text->setText(value);
}
}  // namespace

void GamingResult::StartGame() {
    if (!DataManager::mInstance) return;
    mRankTexts.clear();  // the language may have changed since the last race
    const int level = DataManager::mInstance->GetAccountInt("Account.GameLevel");
    Write(mCheckPointText, std::to_string(engine::saturatingAdd(level, 1)));
}

void GamingResult::RobberyMoney(float money) {
    mTotalMoney += money;
    engine::Tweens::kill(kRobberyTweenId);
    engine::tweenValue(
        *this, [this] { return mCurrentMoney; },
        [this](float value) {
            mCurrentMoney = value;
            Write(mMoneyText, engine::formatN0(value));
        },
        mTotalMoney, kRobberyTweenSeconds)
        .setEase(engine::Ease::Linear)
        .setId(kRobberyTweenId);
}

engine::Vec3 GamingResult::BarPoint(float f, const engine::GameObject& marker) const {
    const float xMin = mMin->transform().position().x;
    const float xMax = mMax->transform().position().x;
    return {xMin + (xMax - xMin) * f, marker.transform().position().y, 0.0f};
}

void GamingResult::BattleIconSlider() {
    if (!mMin || !mMax || !mProgressIconImage || !mProgressBarImage) return;
    mProgressIconImage->transform().setPosition(BarPoint(mProgressBarImage->fillAmount(), *mMin));
}

void GamingResult::BattleFirstIconSlider(float mFillAmount) {
    if (!mMin || !mMax || !mProgressFirstIconImage) return;
    mProgressFirstIconImage->transform().setPosition(BarPoint(mFillAmount, *mMax));
}

std::string GamingResult::FormatTwoTime(int totalSeconds) {
    const int minutes = totalSeconds / 60;
    const int seconds = totalSeconds - 60 * minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%s%d", totalSeconds >= 600 ? "" : "0", minutes,
                  seconds > 9 ? "" : "0", seconds);
    return text;
}

// The English ordinal's suffix picks the term; each language words its ordinals in its terms.
std::string GamingResult::RankText(int position) {
    const int lastTwo = position % 100;
    const char* term = "rank_nth";
    if (lastTwo < 11 || lastTwo > 13) {
        if (position % 10 == 1) term = "rank_1st";
        if (position % 10 == 2) term = "rank_2nd";
        if (position % 10 == 3) term = "rank_3rd";
    }
    return UiKit::Term(term, std::to_string(position));
}

const std::string& GamingResult::CachedRankText(int position) {
    while (static_cast<int>(mRankTexts.size()) < position)
        mRankTexts.push_back(RankText(static_cast<int>(mRankTexts.size()) + 1));
    return mRankTexts[static_cast<std::size_t>(position - 1)];
}

void GamingResult::update() {
    if (!RaceRunning()) return;
    UpdateRanks();
    UpdateProgress();
}

bool GamingResult::CarNamesDistinct(const std::vector<engine::Ref<PathPlayer>>& cars) {
    static const std::string kNoCar;
    auto nameOf = [&](std::size_t j) -> const std::string& {
        const PathPlayer* car = cars[j].get();
        return car ? car->mCarName : kNoCar;
    };
    bool seen = mCarNames.size() == cars.size();
    for (std::size_t j = 0; seen && j < cars.size(); ++j)
        seen = mCarNames[j] == nameOf(j);
    if (seen) return mCarNamesDistinct;
    mCarNames.resize(cars.size());
    for (std::size_t j = 0; j < cars.size(); ++j)
        mCarNames[j] = nameOf(j);
    // Two absent cars count as sharing a name: that only costs the slower matching.
    mCarNamesDistinct = true;
    for (std::size_t j = 0; j < mCarNames.size(); ++j) {
        for (std::size_t k = j + 1; k < mCarNames.size(); ++k)
            if (mCarNames[j] == mCarNames[k]) mCarNamesDistinct = false;
    }
    return mCarNamesDistinct;
}

void GamingResult::UpdateRanks() {
    PathCarManager& race = *PathCarManager::mInstance;
    PathTriggerFinish& finish = *race.mPathTriggerFinish;
    const auto& cars = race.mPathPlayerList;
    auto give = [&](int rank, int j) {
        PathPlayer& car = *cars[j];
        car.mLastRank = rank;
        Write(car.mCurrentRankingText, CachedRankText(rank + 1));
        if (car.mSelfCrown) car.mSelfCrown->setActive(rank == 0);
        if (rank == 0) mCurrentFirstPlayer = j;
    };
    // A rank goes to every car of the ranked name.
    auto giveByName = [&](int rank, const std::string& name) {
        for (int j = 0; j < static_cast<int>(cars.size()); ++j) {
            const PathPlayer* car = cars[j].get();
            if (car && car->mCarName == name) give(rank, j);
        }
    };
    if (finish.mLastCarRank.empty() && finish.mPathCarManager == &race) {
        finish.RankCars(mRankOrder);
        const bool distinct = CarNamesDistinct(cars);
        for (int i = 0; i < static_cast<int>(mRankOrder.size()); ++i) {
            const int ranked = mRankOrder[static_cast<std::size_t>(i)];
            if (distinct) {
                give(i, ranked);
            } else {
                giveByName(i, cars[ranked]->mCarName);
            }
        }
    } else {
        // A ranking some other reader left behind, or the finish line ranking another manager's
        // cars: its entries are read as they stand, before this frame's.
        finish.GetCurrentCarRank();
        for (int i = 0; i < static_cast<int>(finish.mLastCarRank.size()); ++i)
            giveByName(i, finish.mLastCarRank[static_cast<std::size_t>(i)].mName);
        finish.mLastCarRank.clear();
    }
    const PathPlayer& player = *race.PlayerCar();
    if (mRankingText && player.mCurrentRankingText)
        Write(mRankingText, player.mCurrentRankingText->text());
    std::string kills = "X";
    kills += std::to_string(player.mCarKillNumber);
    Write(mCurrentKillNumText, kills);
}

void GamingResult::UpdateProgress() {
    const PathCarManager& race = *PathCarManager::mInstance;
    const float length = race.mNewPath->length();
    if (length <= 0.0f) return;
    const PathPlayer& player = *race.PlayerCar();
    float fill = 0.0f;
    if (mProgressBarImage) {
        const float step = engine::Time::deltaTime() * kBarFollowRate;
        fill =
            engine::lerp(mProgressBarImage->fillAmount(), player.mDistanceTravelled / length, step);
        mProgressBarImage->setFillAmount(fill);
        fill = mProgressBarImage->fillAmount();
    }
    BattleIconSlider();
    const int leader = mCurrentFirstPlayer;
    if (leader >= 0 && leader < static_cast<int>(race.mPathPlayerList.size()) &&
        race.mPathPlayerList[leader])
        BattleFirstIconSlider(race.mPathPlayerList[leader]->mDistanceTravelled / length);
    const int percent = static_cast<int>(std::ceil(fill * 100.0f));
    Write(mDieCompletedText, std::to_string(percent) + "% Completed");
    Write(mDieKillText, "kills " + std::to_string(player.mCarKillNumber));
}
