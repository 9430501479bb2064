// The result widget's per-frame ranking and progress, its level number and its robbery money.
#include "ui/GamingResult.h"

#include <cmath>
#include <cstdio>

#include "core/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/kit/UiKit.h"

namespace {
constexpr float kLabelGap = 10.0f;  // between the leader's icon and its label, reference pixels

// Reads the player's car into `player`. A wrecked car, or none, holds no place: its rank comes
// back with a revive.
bool PlayerHoldsNoPlace(const CurrentRace* race, RaceCar& player) {
    return !race || !race->GetCar(0, player) || player.mIsDeath;
}

bool RaceRunning() {
    const MainUI* ui = MainUI::mInstance;
    if (!ui || !ui->mHomePanel || !ui->mHomePanel->mIsGameStart) return false;
    const CurrentRace* race = CurrentRace::Get();
    return race && race->IsRunning();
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

// The total rises at once and the shown amount follows. Each call stops the running count and
// starts a new one from mCurrentMoney as it stands: if 500 more comes in while the text is at 6000
// on its way to 10500, it goes on from 6000 to 11000.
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

void GamingResult::StartRobbery() {
    engine::Tweens::kill(kRobberyTweenId);
    mTotalMoney = kBankMoney;
    mCurrentMoney = kBankMoney;
    Write(mMoneyText, engine::formatN0(mCurrentMoney));
}

// Callers check both ends first. With ends at x = 100 and x = 500, f = 0.25 gives x = 200. The
// result is a world position, and z is set to 0.
engine::Vec3 GamingResult::BarPoint(float f, const engine::GameObject& marker) const {
    const float xMin = mMin->transform().position().x;
    const float xMax = mMax->transform().position().x;
    return {xMin + (xMax - xMin) * f, marker.transform().position().y, 0.0f};
}

void GamingResult::BattleIconSlider() {
    if (!mMin || !mMax || !mProgressIconImage || !mProgressBarImage) return;
    // Takes the height of the left end marker, while the leader's icon takes that of the right
    // one, so the two icons can run at different heights.
    mProgressIconImage->transform().setPosition(BarPoint(mProgressBarImage->fillAmount(), *mMin));
}

void GamingResult::BattleFirstIconSlider(float mFillAmount) {
    if (!mMin || !mMax || !mProgressFirstIconImage) return;
    mProgressFirstIconImage->transform().setPosition(BarPoint(mFillAmount, *mMax));
    // The icon's label reads on the side with room: right of it in the bar's first half, left
    // of it in the second, so it never runs off the screen's edge.
    engine::Transform* label = mProgressFirstIconImage->transform().find("Label");
    auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
    if (!text) return;
    const bool right = mFillAmount < 0.5f;
    const engine::TextAnchor align =
        right ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    if (text->alignment() == align) return;
    text->setAlignment(align);
    engine::RectTransform& rect = engine::RectTransform::of(label->gameObject());
    const float reach = rect.sizeDelta().x + kLabelGap;
    rect.place({right ? 1.0f : 0.0f, 0.5f}, {right ? reach : -reach, 0}, rect.sizeDelta());
}

// Meant for zero or more seconds: 75 gives "01:15" and 605 gives "10:05". From 600 on the minutes
// have two digits of their own and lose the added zero.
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
    // 11, 12 and 13 take "th" in spite of their last digit, in every hundred: 111 leaves 11 and
    // keeps rank_nth, while 121 leaves 21 and becomes rank_1st.
    if (lastTwo < 11 || lastTwo > 13) {
        if (position % 10 == 1) term = "rank_1st";
        if (position % 10 == 2) term = "rank_2nd";
        if (position % 10 == 3) term = "rank_3rd";
    }
    return UiKit::Term(term, std::to_string(position));
}

// Position counts from 1. Missing texts are made up to the one asked for, so asking for 3 first
// makes 1 and 2 as well. The reference holds only until the list next grows or is cleared, so use
// it at once, as Write does.
const std::string& GamingResult::CachedRankText(int position) {
    while (static_cast<int>(mRankTexts.size()) < position)
        mRankTexts.push_back(RankText(static_cast<int>(mRankTexts.size()) + 1));
    return mRankTexts[static_cast<std::size_t>(position - 1)];
}

void GamingResult::update() {
    if (!RaceRunning()) {
        // A crash stops the race, and with it the ranking: the wreck's place goes at once.
        RaceCar player;
        if (PlayerHoldsNoPlace(CurrentRace::Get(), player)) Write(mRankingText, std::string());
        return;
    }
    UpdateRanks();
    UpdateProgress();
}

void GamingResult::UpdateRanks() {
    CurrentRace& race = *CurrentRace::Get();
    race.RankCars([&](int rank, int car) {
        race.ShowCarRank(car, rank, CachedRankText(rank + 1));
        if (rank == 0) mCurrentFirstPlayer = car;
    });
    RaceCar player;
    const std::string* shown = PlayerHoldsNoPlace(&race, player) ? nullptr : race.CarRankText(0);
    Write(mRankingText, shown ? *shown : std::string());
    Write(mCurrentKillNumText, std::to_string(player.mCarKillNumber));
}

void GamingResult::UpdateProgress() {
    const CurrentRace& race = *CurrentRace::Get();
    const float length = race.CourseLength();
    if (length <= 0.0f) return;
    RaceCar player;
    race.GetCar(0, player);
    float fill = 0.0f;
    if (mProgressBarImage) {
        const float step = engine::Time::deltaTime() * kBarFollowRate;
        fill =
            engine::lerp(mProgressBarImage->fillAmount(), player.mDistanceTravelled / length, step);
        mProgressBarImage->setFillAmount(fill);
        fill = mProgressBarImage->fillAmount();
    }
    BattleIconSlider();
    RaceCar leader;
    if (race.GetCar(mCurrentFirstPlayer, leader))
        BattleFirstIconSlider(leader.mDistanceTravelled / length);
    const int percent = static_cast<int>(std::ceil(fill * 100.0f));
    Write(mDieCompletedText, std::to_string(percent) + "% Completed");
    Write(mDieKillText, "kills " + std::to_string(player.mCarKillNumber));
}
