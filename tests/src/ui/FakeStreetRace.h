// A street chase as the in-race interface sees it through the current race: a getaway car body
// it may be given, and a journal of every street step the interface asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/CurrentRace.h"

class FakeStreetRace : public CurrentRace {
  public:
    FakeStreetRace() { Register(*this); }

    std::vector<std::string> journal;
    std::optional<GetawayCarState> car;
    engine::RigidBody* body = nullptr;
    std::optional<float> startX;
    std::optional<int> level;
    std::optional<int> blockIndex;
    float maxSpeed = -1.0f;  // the last top speed set
    bool ready = true;

    bool IsReady() const override { return ready; }
    std::string LevelName() const override { return "Street"; }
    float CourseLength() const override { return 0; }
    int CarCount() const override { return 0; }
    bool GetCar(int, RaceCar&) const override { return false; }
    std::optional<engine::Vec2> LaneBand() const override { return std::nullopt; }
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
    void StartRace() override { journal.push_back("StartRace"); }
    bool IsCameraStart() const override { return true; }
    void ResetGame() override {}
    void RevivePlayer(engine::Component&) override {}
    void SetupVehicle(PlayerManager&, const GarageItem&) override {}

    void OnPushMoveLeft() override { journal.push_back("OnPushMoveLeft"); }
    void OnPushMoveRight() override { journal.push_back("OnPushMoveRight"); }
    void OnReleaseMove() override { journal.push_back("OnReleaseMove"); }
    void OnReleaseMoveLeft() override { journal.push_back("OnReleaseMoveLeft"); }
    void OnReleaseMoveRight() override { journal.push_back("OnReleaseMoveRight"); }
    void OnPushBreak() override { journal.push_back("OnPushBreak"); }
    void OnReleaseBreak() override { journal.push_back("OnReleaseBreak"); }
    std::optional<GetawayCarState> GetawayCar() const override { return car; }
    engine::RigidBody* GetawayCarBody() override { return body; }
    void SetGetawayCarMaxSpeed(float speed) override { maxSpeed = speed; }
    std::optional<float> StreetStartX() const override { return startX; }
    void ResetBlock() override { journal.push_back("ResetBlock"); }
    void OnClickBackHome() override { journal.push_back("OnClickBackHome"); }
    std::optional<int> GameLevel() const override { return level; }
    std::optional<int> BlockIndex() const override { return blockIndex; }
    void ReleaseTeachingCar(int index) override {
        journal.push_back("ReleaseTeachingCar " + std::to_string(index));
    }
};
