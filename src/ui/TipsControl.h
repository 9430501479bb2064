// TipsControl: the street chase's first lesson. While it teaches, the getaway car is held
// still; the continue button walks through the left-move and right-move tips and then lets
// the car run, and a hide button ends a lesson at once and lets its parked car drive.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace engine

class TipsControl : public engine::Component {
  public:
    // The next continue button shows this long after a tip changes.
    static constexpr float kContinueDelay = 0.5f;

    static TipsControl* mInstance;

    engine::Ref<engine::Animator> mTipsAnimator;  // "ShowLeft", "ShowRight"
    engine::Sprite mLeftMove;
    engine::Sprite mRightMove;
    engine::Sprite mBrakeCar;
    engine::Sprite mSpeedCar;
    engine::Ref<engine::Button> mFirstContinueButton;
    engine::Ref<engine::Button> mSecondContinueButton;
    engine::Ref<engine::Button> mThirdContinuButton;
    std::vector<engine::Ref<engine::GameObject>> mTeachingTips;  // one per lesson number
    engine::Ref<engine::Image> mTipsImage;
    bool mIsTeaching = false;
    int mClick = 0;
    int mNumber = 0;  // which continue button the lesson offers

    TipsControl();
    ~TipsControl() override;

    // Freezes the getaway car entirely while teaching; otherwise it may only move along x and z.
    void ConstrainCar();
    void DisplayContinueButton();
    void OnTurmContinue();
    void OnClickHide(int number);

  private:
    bool TipShows(const engine::Sprite& sprite) const;
    void ShowTip(int index, bool shown);
    // The car runs again at street speed, its brake released.
    void ReleaseCar();
};
