// A race the tests set as they like: its cars (the player's is car 0), its course, whether it
// stands ready, runs or has finished, what collect pays, its ghost's key and clock, and how
// often it was asked to start, reset or revive.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "race/CurrentRace.h"

class FakeRace : public CurrentRace {
  public:
    std::string levelName = "Fake";
    float courseLength = 100.0f;
    std::vector<RaceCar> cars{RaceCar{}};
    std::optional<engine::Vec2> laneBand = engine::Vec2{-1, 1};
    bool ready = true;
    bool running = true;  // until it finishes
    bool finish = false;
    bool cameraStart = false;
    long long gain = 0;
    int opponentNames = 1;
    std::optional<GhostLevel> ghostLevel;
    bool clock = false;  // the race clock, until the finish
    engine::Transform* model = nullptr;
    int starts = 0;
    int resets = 0;
    int revives = 0;

    bool IsReady() const override { return ready; }
    std::string LevelName() const override { return levelName; }
    float CourseLength() const override { return courseLength; }
    int CarCount() const override { return static_cast<int>(cars.size()); }
    bool GetCar(int index, RaceCar& car) const override {
        if (index < 0 || index >= CarCount()) return false;
        car = cars[static_cast<std::size_t>(index)];
        return true;
    }
    std::optional<engine::Vec2> LaneBand() const override { return laneBand; }
    bool IsRunning() const override { return running && !finish; }
    bool IsFinish() const override { return finish; }
    // The player's car, when there is one, on the first row.
    void RankCars(const std::function<void(int, int)>& give) override {
        if (!cars.empty()) give(0, 0);
    }
    void ShowCarRank(int, int, const std::string&) override {}
    const std::string* CarRankText(int) const override { return nullptr; }
    int PlayerRow() const override { return 0; }
    std::optional<float> RankReward(int) const override { return std::nullopt; }
    long long CollectGain() const override { return gain; }
    void NamePlayerCar(const std::string&) override {}
    int OpponentNameCount() const override { return opponentNames; }
    void NameOpponents(const std::vector<int>&) override {}
    void StartRace() override { ++starts; }
    bool IsCameraStart() const override { return cameraStart; }
    void ResetGame() override { ++resets; }
    void RevivePlayer(engine::Component&) override { ++revives; }
    void SetupVehicle(PlayerManager&, const GarageItem&) override {}
    std::optional<GhostLevel> GhostLevelKey() const override { return ghostLevel; }
    bool IsRaceClockRunning() const override { return clock && !finish; }
    const engine::Transform* PlayerCarModel() const override { return model; }
};
