// DemoRace: the free drive as the interface sees it, on the force car. It is the current race
// while the arena stands: the home screen's start releases the car (held on its start mark while
// the home screen shows), going home resets the arena and holds the car again; it has no level,
// no ranking and pays nothing. It also tells the free drive's display what the car lives
// through: its hits on police and big things, its shield flashes, lost control and resets.
#pragma once

#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/CurrentRace.h"

namespace engine {
class GameObject;
}

class CameraControl;
class CarControllerForce;
class DemoSetting;
class FreeDriveHud;

class DemoRace : public engine::Component, public CurrentRace {
  public:
    engine::Ref<CarControllerForce> mCar;
    engine::Ref<CameraControl> mCamera;
    engine::Ref<DemoSetting> mSetting;
    engine::Ref<FreeDriveHud> mHud;
    engine::Ref<engine::GameObject> mOverlay;  // steering area and buttons, shown while driving
    engine::Ref<engine::GameObject> mStartMark;
    engine::Ref<engine::GameObject> mCameraMark;

    // Holds the car and camera on their marks, the steering hidden, until StartRace.
    void HoldAtStart();
    // The reset button: the arena afresh, the car at the start in control.
    void OnClickReset();

    bool IsReady() const override { return true; }
    std::string LevelName() const override { return "VehicleDemo"; }
    float CourseLength() const override { return 0.0f; }
    int CarCount() const override { return mCar ? 1 : 0; }
    bool GetCar(int index, RaceCar& car) const override;
    std::optional<engine::Vec2> LaneBand() const override;
    bool IsRunning() const override { return false; }
    bool IsFinish() const override { return false; }
    void RankCars(const std::function<void(int, int)>&) override {}
    void ShowCarRank(int, int, const std::string&) override {}
    const std::string* CarRankText(int) const override { return nullptr; }
    int PlayerRow() const override { return 0; }
    std::optional<float> RankReward(int) const override { return std::nullopt; }
    long long CollectGain() const override { return 0; }
    void NamePlayerCar(const std::string&) override {}
    int OpponentNameCount() const override { return 0; }
    void NameOpponents(const std::vector<int>&) override {}
    void StartRace() override;
    bool IsCameraStart() const override { return true; }
    void ResetGame() override;
    void RevivePlayer(engine::Component&) override {}
    void SetupVehicle(PlayerManager&, const GarageItem&) override {}

  protected:
    void awake() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    bool Held() const;

    float mShieldCount = std::numeric_limits<float>::max();  // the shield's count last frame
    bool mWasOutOfControl = false;
};
