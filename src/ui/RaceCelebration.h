// RaceCelebration: the moment between crossing the finish and the rank list: a banner with the
// player's place and confetti falling over the road. It watches the current race, so every
// mode that reports a finish gets it, and it goes when the rank list comes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class RaceCelebration : public engine::Component {
  public:
    static constexpr int kConfettiPieces = 48;
    static constexpr float kBannerPopSeconds = 0.3f;

    engine::Ref<engine::GameObject> mBanner;
    engine::Ref<engine::Text> mBannerText;
    engine::Ref<engine::GameObject> mRankList;  // the celebration ends when it shows
    std::vector<engine::Ref<engine::Image>> mConfetti;

    // Whether the banner is up.
    bool IsShowing() const { return mShowing; }
    // The place the banner shows (0 for the first), or -1 before a finish.
    int ShownRank() const { return mRank; }

  protected:
    void update() override;
    // After every update: a rank list opened this frame never shows under the banner.
    void lateUpdate() override;

  private:
    // The player has just finished in `rank`.
    void Begin(int rank);
    void End();
    // Confetti pieces fall and sway; a piece that leaves the bottom comes back at the top.
    void Fall(float seconds);

    struct Piece {
        engine::Vec2 mVelocity;  // canvas units per second
        float mSpin = 0.0f;      // degrees per second
        float mPhase = 0.0f;     // of its sway
    };
    std::vector<Piece> mPieces;
    bool mWasFinish = false;
    bool mShowing = false;
    int mRank = -1;
    float mSeconds = 0.0f;  // since the finish
};

// The banner and the confetti over the race, hidden until a finish; under `parent`, ending
// when `rankList` shows.
RaceCelebration* BuildRaceCelebration(engine::Transform& parent, engine::GameObject& rankList);
