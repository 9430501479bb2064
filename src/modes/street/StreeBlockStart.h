// StreeBlockStart: the start of every street attempt, inside the bank. It holds the getaway car
// at the break-out point while the start animation plays (the car crashes out through the bank
// front and the parked police cars are blown aside), then hands the car to the player. It also
// keeps the first-play flag: 0 until a level has been won, and no chase police until then.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Animator;
class ParticleSystem;
class RigidBody;
}  // namespace engine

class StreeBlockStart : public engine::Component {
  public:
    static constexpr float kBreakOutForce = 100000.0f;
    static constexpr float kBreakOutRadius = 30.0f;
    static constexpr float kBreakOutUpwardsModifier = 200.0f;

    engine::Ref<engine::GameObject> mBreakOutPoint;
    engine::Ref<engine::GameObject> mCameraPoint;
    engine::Ref<engine::Animator> mAnimator;
    bool mIsControlPlayer = true;  // the car is held at the break-out point
    engine::ClipPtr mBreakClip;
    engine::Ref<engine::GameObject> mFinishPoint;  // where the parked police stand
    engine::Prefab mStreeBankCar;                  // the parked police set
    engine::Ref<engine::GameObject> mStartBankStreet;
    int mIsFirstPlay = 0;
    std::vector<engine::Ref<engine::RigidBody>> mPoliceCar;
    std::vector<engine::Vec3> mPoliceCarPos;
    std::vector<engine::Vec3> mPoliceCarAngle;
    std::vector<engine::Ref<engine::ParticleSystem>> mBreakOutParticle;

    void ResetBlock();
    void StartGame();
    void JudgeFirstPlay();
    void OnBreakOut();
    void OnAnimationFinish();

  protected:
    void start() override;
    void update() override;
    void onAnimationEvent(std::string_view name) override;

  private:
    // A fresh police set at the finish point; the police bodies of the live set.
    void PlacePoliceSet();
    std::vector<engine::RigidBody*> PoliceBodies() const;
};
