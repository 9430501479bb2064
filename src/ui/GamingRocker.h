// GamingRocker: the street chase's steering strip. While a finger is on it, its screen x picks
// the getaway car's target x across the street, the whole width mapping onto [mMinX, mMaxX];
// letting go releases the sideways controls and, unless a lesson holds the car, the brake.
#pragma once

#include "engine/core/Component.h"

class CurrentRace;

class GamingRocker : public engine::Component {
  public:
    // The getaway car's top speed on the open street, after a release and after a lesson.
    static constexpr float kStreetMaxSpeed = 28.0f;

    engine::Ref<GamingRocker> mGamingRocker;  // the stick the lesson hides and shows again
    bool mIsFiggerPress = false;
    float mMoveDistance = 0.0f;  // target world x of the getaway car
    float mMinX = -31.0f;        // target at the left screen edge
    float mMaxX = -20.0f;        // target at the right screen edge

    // Pointer down on the strip: one finger (or the mouse button) takes it, two do not.
    void OnClickDynamicRocker();
    // Pointer up, and the lesson's hold.
    void OnClickReleaseRocker();

  protected:
    void update() override;

  private:
    // The car holds the street's first block until steered: taken from each street the first
    // time it is the current race.
    void HoldStartLane();

    const CurrentRace* mStartTakenFrom = nullptr;
};
