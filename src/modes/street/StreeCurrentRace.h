// StreeCurrentRace: the street chase as the current race. Its builder creates and registers it;
// it shows the getaway car (car 0), the traffic of the live blocks (cars 1..) and the police in
// play to the in-race interface, the garage and the bots, starts the break-out, rebuilds the
// street for a new attempt and makes the garage's vehicle the car.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "race/CurrentRace.h"

class StreeManager;
class PlayerVehicles;
class VehicleNormal;

class StreeCurrentRace final : public CurrentRace {
  public:
    explicit StreeCurrentRace(StreeManager& manager);

    bool IsReady() const override;
    std::string LevelName() const override;
    float CourseLength() const override;
    int CarCount() const override;
    bool GetCar(int index, RaceCar& car) const override;
    std::optional<engine::Vec2> LaneBand() const override;
    bool IsRunning() const override;
    bool IsFinish() const override;
    void RankCars(const std::function<void(int rank, int car)>& give) override;
    void ShowCarRank(int car, int rank, const std::string& text) override;
    const std::string* CarRankText(int car) const override;
    int PlayerRow() const override;
    std::optional<float> RankReward(int rank) const override;
    long long CollectGain() const override;
    void NamePlayerCar(const std::string& name) override;
    int OpponentNameCount() const override;
    void NameOpponents(const std::vector<int>& drawn) override;
    void StartRace() override;
    bool IsCameraStart() const override;
    void ResetGame() override;
    void RevivePlayer(engine::Component& owner) override;
    void SetupVehicle(PlayerManager& holder, const GarageItem& detail) override;

    void OnPushMoveLeft() override;
    void OnPushMoveRight() override;
    void OnReleaseMove() override;
    void OnReleaseMoveLeft() override;
    void OnReleaseMoveRight() override;
    void OnPushBreak() override;
    void OnReleaseBreak() override;
    std::optional<GetawayCarState> GetawayCar() const override;
    engine::RigidBody* GetawayCarBody() override;
    void SetGetawayCarMaxSpeed(float speed) override;
    std::optional<float> StreetStartX() const override;
    void ResetBlock() override;
    void OnClickBackHome() override;
    std::optional<int> GameLevel() const override;
    std::optional<int> BlocksDriven() const override;
    std::optional<int> BlockIndex() const override;
    void PoliceInPlay(std::vector<PoliceCarState>& police) const override;
    void ReleaseTeachingCar(int index) override;
    void StopRaceCamera() override;

  private:
    PlayerVehicles* Car() const;
    // The live traffic of the blocks alive, gathered once a frame: cars 1.. of the race.
    const std::vector<engine::Ref<VehicleNormal>>& Traffic() const;
    // Runs step on the getaway car, when there is one.
    template <class Step>
    void WithCar(Step step) {
        if (PlayerVehicles* car = Car()) step(*car);
    }

    StreeManager& manager_;
    mutable std::vector<engine::Ref<VehicleNormal>> traffic_;
    mutable std::int64_t trafficFrame_ = -1;
};
