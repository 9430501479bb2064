// TrackCurrentRace: the track race as the current race. Its manager creates and registers it;
// it reads the manager's cars and finish line for the in-race interface and runs the start,
// steering, collect and reset steps the interface asks for.
#pragma once

#include <string>
#include <vector>

#include "race/CurrentRace.h"

class TrackCarManager;

class TrackCurrentRace final : public CurrentRace {
  public:
    explicit TrackCurrentRace(TrackCarManager& manager);

    bool IsReady() const override;
    std::string LevelName() const override;
    float CourseLength() const override;
    int CarCount() const override;
    bool GetCar(int index, RaceCar& car) const override;
    std::optional<engine::Vec2> LaneBand() const override;
    std::optional<float> SteeringTarget() const override;
    void SetSteeringTarget(float x) override;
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
    std::optional<GhostLevel> GhostLevelKey() const override;
    bool IsRaceClockRunning() const override;
    const engine::Transform* PlayerCarModel() const override;

  private:
    TrackCarManager& manager_;
    std::vector<int> rankOrder_;
    std::string playerRankText_;  // the place the race display shows; empty until ranked
};
