// MoneyCountUp: a balance that counts up to its new amount while coins fly into it, after a
// payout. It sits on the balance's text, which ends on the amount the account holds.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MoneyCountUp : public engine::Component {
  public:
    static constexpr float kCountSeconds = 1.2f;
    static constexpr int kCoins = 10;
    static constexpr float kCoinSeconds = 0.7f;  // each coin's flight
    static constexpr float kCoinStagger = 0.05f;

    // The count-up on `balance`, added there the first time.
    static MoneyCountUp& Of(engine::Text& balance);

    // Counts the text from `from` to `to` (both in the money format) and sends coins from the
    // screen point `source` (pixels, origin bottom left) to the text.
    void Play(long long from, long long to, engine::Vec2 source);
    bool IsCounting() const { return mCounting; }

  protected:
    void update() override;

  private:
    void Write(long long amount);
    void Finish();

    engine::Ref<engine::Text> mText;
    std::vector<engine::Ref<engine::Image>> mCoins;
    long long mFrom = 0;
    long long mTo = 0;
    engine::Vec2 mSource;  // screen pixels
    float mSeconds = 0.0f;
    bool mCounting = false;
};
