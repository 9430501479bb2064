// PathCurrentRace: the path race as the current race. Its manager creates and registers it; it
// reads the manager's cars, path and finish line for the in-race interface, the garage and the
// bots, and runs the steps they ask for on the path race's cars.
#pragma once

#include <string>
#include <vector>

#include "race/CurrentRace.h"

class PathCarManager;
class PathPlayer;

class PathCurrentRace final : public CurrentRace {
  public:
    explicit PathCurrentRace(PathCarManager& manager);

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
    engine::Canvas* CarPlate(int car) override;
    void OtherCarBodies(std::vector<const engine::BoxCollider*>& out) const override;
    int PlayerRow() const override;
    int PlayerPlace() const override;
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
    PathPlayer* Car(int index) const;
    // No two of the cars share a name (each rank then goes to the ranked car alone); the names
    // are copied, and compared pairwise, only when one of them has changed.
    bool CarNamesDistinct();

    PathCarManager& manager_;
    std::vector<int> rankOrder_;         // the cars' indices, best first
    std::vector<std::string> carNames_;  // as CarNamesDistinct last saw them; empty: no car
    bool carNamesDistinct_ = false;
};
