// A street chase as the in-race interface sees it through the current race: a getaway car body
// it may be given, and a journal of every street step the interface asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "race/CurrentRace.h"
#include "support/FakeRace.h"

// Stands in for a street race so that interface tests can run without a real street. The
// constructor strips the inherited race down to a street one and registers it as the current race;
// from then on the interface's street calls land here. Step calls are written to the journal in
// the order they come, while queries answer with whatever the test has put in the public fields.
class FakeStreetRace : public FakeRace {
  public:
    FakeStreetRace() {
        levelName = "Street";
        courseLength = 0;
        cars.clear();
        laneBand.reset();
        running = false;
        cameraStart = true;
        opponentNames = 0;
        // Comes after the settings above, so that whoever reaches the race through its
        // registration finds the street values.
        Register(*this);
    }

    std::vector<std::string> journal;
    std::optional<GetawayCarState> car;
    // Set apart from car, and not owned: the test that sets it has to keep the body alive.
    engine::RigidBody* body = nullptr;
    std::optional<float> startX;
    std::optional<int> level;
    std::optional<int> blockIndex;
    // Starts at -1, so a test can tell a speed of 0 from none set; these calls are not journaled.
    float maxSpeed = -1.0f;  // the last top speed set

    void StartRace() override { journal.push_back("StartRace"); }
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
        // The index becomes part of the entry, as in "ReleaseTeachingCar 2".
        journal.push_back("ReleaseTeachingCar " + std::to_string(index));
    }
};
