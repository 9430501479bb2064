// The finish's banner and confetti, and their layout.
#include "ui/RaceCelebration.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/CurrentRace.h"
#include "ui/GamingResult.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;

// The canvas is 1280 units tall, so its edge lies 640 from the middle and pieces turn round 60
// units out of sight.
constexpr float kCanvasTop = 700.0f;  // above the reference screen's top edge, from its middle
constexpr float kCanvasHalfWidth = 380.0f;
constexpr float kSwayUnits = 40.0f;
constexpr float kSwayRate = 3.0f;  // radians per second

// The pieces' own spread, the same every finish: the race's random draws are left alone, so a
// seeded run plays the same with or without the celebration.
float Spread(std::uint32_t& state) {
    // The state is the caller's, so successive calls walk one sequence; unsigned overflow wraps by
    // definition and is part of the formula.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

constexpr engine::Color kColours[] = {
    engine::Color::rgb255(255, 184, 48), engine::Color::rgb255(72, 200, 120),
    engine::Color::rgb255(80, 160, 255), engine::Color::rgb255(235, 72, 60),
    engine::Color::rgb255(246, 248, 252)};
}  // namespace

// Begin runs on the frame the race turns finished. mWasFinish is stored before the early return,
// so a celebration that has ended does not start again until the race has stopped reporting a
// finish.
void RaceCelebration::update() {
    const CurrentRace* race = CurrentRace::Get();
    const bool finished = race && race->IsFinish();
    if (finished && !mWasFinish) Begin(race->PlayerPlace());
    mWasFinish = finished;
    if (!mShowing) return;
    if (!finished) {
        End();
        return;
    }
    // Unscaled time keeps the banner and confetti moving whatever the time scale is.
    const float dt = engine::Time::unscaledDeltaTime();
    mSeconds += dt;
    if (mBanner) {
        const float pop = engine::clamp01(mSeconds / kBannerPopSeconds);
        // The banner grows past its size and then settles: 0.4 at the start, 0.8 after 0.15 s,
        // almost 1.2 just before 0.3 s, then exactly 1.
        const float scale = pop < 1.0f ? 0.4f + 0.8f * pop : 1.0f;
        mBanner->transform().setLocalScale({scale, scale, 1});
    }
    Fall(dt);
}

void RaceCelebration::lateUpdate() {
    if (mShowing && mRankList && mRankList->activeInHierarchy()) End();
}

void RaceCelebration::Begin(int rank) {
    mRank = rank;
    mShowing = true;
    mSeconds = 0.0f;
    // The rank counts from 0, so the text gets rank + 1.
    if (mBannerText)
        mBannerText->setText(UiKit::Term("finish_banner", GamingResult::RankText(rank + 1)));
    if (mBanner) mBanner->setActive(true);
    // The fixed seed and the left-to-right order of the braced lists repeat the same spread;
    // adding or moving a Spread call changes the draws after it.
    std::uint32_t state = 12345u;
    mPieces.assign(mConfetti.size(), {});
    for (std::size_t i = 0; i < mConfetti.size(); ++i) {
        Piece& piece = mPieces[i];
        // Sideways speed is within 60 either way; downward speed runs from 260 to just under 520.
        piece.mVelocity = {(Spread(state) - 0.5f) * 120.0f, -(260.0f + 260.0f * Spread(state))};
        piece.mSpin = (Spread(state) - 0.5f) * 720.0f;
        piece.mPhase = Spread(state) * 6.28f;
        engine::Image* image = mConfetti[i].get();
        if (!image) continue;
        image->setColor(kColours[i % std::size(kColours)]);
        // Starting heights from 700 to 1200 let the pieces drift in one after another instead of
        // as a single line.
        engine::RectTransform::of(image->gameObject())
            .setAnchoredPosition(
                {(Spread(state) * 2 - 1) * kCanvasHalfWidth, kCanvasTop + Spread(state) * 500.0f});
        image->gameObject().setActive(true);
    }
}

// mRank is left alone, so ShownRank still gives the last place after the banner goes.
void RaceCelebration::End() {
    mShowing = false;
    if (mBanner) mBanner->setActive(false);
    for (const engine::Ref<engine::Image>& image : mConfetti)
        if (image) image->gameObject().setActive(false);
}

void RaceCelebration::Fall(float seconds) {
    // Piece i belongs to image i; both sizes are checked because mPieces stays empty until Begin
    // fills it.
    for (std::size_t i = 0; i < mConfetti.size() && i < mPieces.size(); ++i) {
        engine::Image* image = mConfetti[i].get();
        if (!image) continue;
        const Piece& piece = mPieces[i];
        engine::RectTransform& rect = engine::RectTransform::of(image->gameObject());
        Vec2 at = rect.anchoredPosition() + piece.mVelocity * seconds;
        // The cosine is a speed, so the sway itself reaches about 40 / 3 = 13 units to each side.
        at.x += std::cos(piece.mPhase + mSeconds * kSwayRate) * kSwayUnits * seconds;
        // Adding the full height keeps the overshoot, and with it the spacing: -710 becomes 690.
        if (at.y < -kCanvasTop) at.y += 2 * kCanvasTop;
        rect.setAnchoredPosition(at);
        image->transform().rotate({0, 0, piece.mSpin * seconds});
    }
}

// Just the pieces and the banner are hidden here. The root carries the component, whose update has
// to run to notice the finish.
RaceCelebration* BuildRaceCelebration(engine::Transform& parent, engine::GameObject& rankList) {
    engine::GameObject* root = UiKit::Fill(parent, "RaceCelebration");
    auto* celebration = root->addComponent<RaceCelebration>();
    celebration->mRankList = &rankList;
    for (int i = 0; i < RaceCelebration::kConfettiPieces; ++i) {
        // Odd pieces are upright, 14 by 22, and even ones flat, 22 by 10.
        engine::Image* piece = UiKit::Picture(
            root->transform(), "Confetti" + std::to_string(i), {0.5f, 0.5f}, {0, 0},
            {i % 2 ? 14.0f : 22.0f, i % 2 ? 22.0f : 10.0f}, engine::Sprite::roundedRect(8, 8, 2));
        piece->raycastTarget = false;
        piece->gameObject().setActive(false);
        celebration->mConfetti.emplace_back(piece);
    }
    engine::Image* banner = UiKit::Panel(root->transform(), "Banner", {0.5f, 0.5f}, {0, 260},
                                         {600, 150}, UiKit::Palette::kSurface, 32);
    banner->raycastTarget = false;
    banner->gameObject().addComponent<engine::Outline>()->effectColor = UiKit::Palette::kAccent;
    celebration->mBannerText = UiKit::Label(banner->transform(), "Place", "", {0.5f, 0.5f}, {0, 0},
                                            {580, 130}, 80, UiKit::Palette::kAccent);
    celebration->mBannerText->gameObject().addComponent<engine::Outline>()->effectDistance = {3,
                                                                                              -3};
    banner->gameObject().setActive(false);
    celebration->mBanner = &banner->gameObject();
    return celebration;
}
