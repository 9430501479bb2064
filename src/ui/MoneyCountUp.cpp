// The balance's count-up and the coins that fly into it.
#include "ui/MoneyCountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/kit/UiKit.h"

namespace {
// Runs a balance text and a set of flying coins from one clock, mSeconds. Play resets the clock
// and update advances it until both are done, when Finish writes the final amount. Calling Play
// during a run restarts it with the new amounts and the same coins.
constexpr float kCoinSize = 44.0f;
constexpr float kArcPixels = 220.0f;  // how far a coin's flight bows upward at its middle
}  // namespace

MoneyCountUp& MoneyCountUp::Of(engine::Text& balance) {
    // Looking for an existing component first keeps one count-up per text, so two never write to
    // it at once.
    MoneyCountUp* count = balance.gameObject().getComponent<MoneyCountUp>();
    if (!count) {
        count = balance.gameObject().addComponent<MoneyCountUp>();
        count->mText = &balance;
    }
    return *count;
}

void MoneyCountUp::Play(long long from, long long to, engine::Vec2 source) {
    mFrom = from;
    mTo = to;
    mSource = source;
    mSeconds = 0.0f;
    mCounting = true;
    // The coins hang from the screen's root canvas, whose units are pixels, above every panel.
    engine::Transform& root = transform().root();
    // Coins are created on the first run and reused later; the loop only tops the list up to
    // kCoins.
    while (static_cast<int>(mCoins.size()) < kCoins) {
        engine::Image* coin =
            UiKit::Picture(root, "FlyingCoin", {0.5f, 0.5f}, {0, 0}, {kCoinSize, kCoinSize},
                           engine::Sprite::circle(64), UiKit::Palette::kAccent);
        // A coin passing over a button must not catch the tap meant for it.
        coin->raycastTarget = false;
        coin->gameObject().setActive(false);
        mCoins.emplace_back(coin);
    }
    Write(from);
}

// Wall time: the count-up runs on over a paused or slowed race behind it.
void MoneyCountUp::update() {
    if (!mCounting) return;
    mSeconds += engine::Time::unscaledDeltaTime();
    const float share =
        engine::evaluateEase(engine::Ease::OutQuad, engine::clamp01(mSeconds / kCountSeconds));
    // From 1000 to 2000 after 0.6 s, half the time eases to a share of 0.75 and the text reads
    // 1750. A falling balance works too, as the difference is then negative.
    Write(mFrom + static_cast<long long>(std::llround(static_cast<double>(mTo - mFrom) * share)));
    // Read every frame, so the coins still land on the text if it moves meanwhile.
    const engine::Vec3 target = transform().position();
    for (std::size_t i = 0; i < mCoins.size(); ++i) {
        engine::Image* coin = mCoins[i].get();
        if (!coin) continue;
        // Coin 0 leaves at once; coin 9 leaves at 0.45 s and lands at 1.15 s. Outside the range 0
        // to 1 a coin is hidden.
        const float t = (mSeconds - kCoinStagger * static_cast<float>(i)) / kCoinSeconds;
        const bool flying = t > 0.0f && t < 1.0f;
        if (coin->gameObject().activeSelf() != flying) coin->gameObject().setActive(flying);
        if (!flying) continue;
        const float k = engine::evaluateEase(engine::Ease::InOutQuad, t);
        const engine::Vec3 from{mSource.x, mSource.y, 0};
        engine::Vec3 at = engine::Vec3::lerpUnclamped(from, target, k);
        // The sine is zero at both ends, so the bow changes neither the start nor the landing
        // point.
        at.y += std::sin(k * engine::kPi) * kArcPixels;
        coin->transform().setPosition(at);
    }
    // 10 * 0.05 + 0.7 gives 1.2 s, equal to kCountSeconds; the maximum below keeps the longer one
    // if either is changed.
    const float coinsDone = kCoinStagger * static_cast<float>(kCoins) + kCoinSeconds;
    if (mSeconds >= std::max(kCountSeconds, coinsDone)) Finish();
}

void MoneyCountUp::Write(long long amount) {
    const std::string text = engine::formatN0(static_cast<double>(amount));
    if (mText && mText->text() != text) mText->setText(text);
}

void MoneyCountUp::Finish() {
    mCounting = false;
    Write(mTo);
    for (const engine::Ref<engine::Image>& coin : mCoins)
        if (coin) coin->gameObject().setActive(false);
}
