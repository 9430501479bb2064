// CurrentRace: the race being played, as the in-race interface, the garage and the bots see it.
// The running mode registers one when its manager is created and clears it when the manager
// goes; the interface reads ranks, progress and the finish through it, and asks it to start,
// pay, reset and revive. A later registration takes the place of an earlier one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class BoxCollider;
class Canvas;
class Component;
class RigidBody;
class Transform;
}  // namespace engine

class GarageItem;
class PlayerManager;

// The street chase's getaway car as the steering controls see it.
struct GetawayCarState {
    engine::Vec3 mPosition;     // world
    bool mIsBreakPush = false;  // braking
    bool mIsDead = false;
    bool mIsControling = false;  // the player steers it (not held at the bank, not wrecked)
    float mSideForce = 0.0f;     // the slide steering's sideways push, newtons
};

// A police car of the street chase in play, as a player sees it on the street.
struct PoliceCarState {
    engine::Vec3 mPosition;  // world
    engine::Vec3 mVelocity;  // world, metres a second
    bool mIsChase = true;    // comes from behind; false: a road block driving against the car
    bool mIsOutofControl = false;
    bool mIsDead = false;
};

// A level as the ghost of the player's best finish knows it: the mode ("path", "track") and
// the level's number in it, from 1. One ghost is kept per level.
struct GhostLevel {
    std::string mMode;
    int mLevel = 0;

    bool operator==(const GhostLevel&) const = default;
};

// One car of the race at this moment.
struct RaceCar {
    float mDistanceTravelled = 0.0f;  // along the course, metres
    float mLane = 0.0f;               // the body's offset across the road, metres
    int mCarKillNumber = 0;
    float mCarGetScore = 0.0f;
    bool mIsOutofControl = false;
    bool mIsDeath = false;      // crashed
    bool mIsInAir = false;      // flying or jumping
    engine::Vec3 mPosition;     // the body, world
    float mSpeed = 0.0f;        // metres per second it drives at now; 0 while it stands
    float mSpeedFactor = 1.0f;  // above 1 while boosted, below while slowed down
};

class CurrentRace {
  public:
    // The registered race, or nullptr.
    static CurrentRace* Get();
    // race becomes the current race, in place of any earlier one.
    static void Register(CurrentRace& race);
    // Empties the slot when race is the current one; a race that was replaced leaves it alone.
    static void Clear(const CurrentRace& race);

    CurrentRace() = default;
    CurrentRace(const CurrentRace&) = delete;
    CurrentRace& operator=(const CurrentRace&) = delete;
    // A race that goes never stays registered.
    virtual ~CurrentRace();

    // The level: loaded with its cars at the start, its name, the length of its course (0
    // without one).
    virtual bool IsReady() const = 0;
    virtual std::string LevelName() const = 0;
    virtual float CourseLength() const = 0;

    // The cars in the race's order, the player's first. GetCar is false for a car that is gone.
    virtual int CarCount() const = 0;
    virtual bool GetCar(int index, RaceCar& car) const = 0;
    bool HasPlayerCar() const;
    // The boxes of every car on the road but the player's, the traffic's too: where the race
    // camera must not stand. Into out, which is emptied first.
    virtual void OtherCarBodies(std::vector<const engine::BoxCollider*>& out) const { out.clear(); }
    // The player's steering band (minimum, maximum across the road), while there is a car.
    virtual std::optional<engine::Vec2> LaneBand() const = 0;
    // A race steered by dragging the player's car toward a point across the road: where the car
    // is heading (within LaneBand), and a new target, which the race keeps within the band. A
    // race steered some other way answers none and ignores the target.
    virtual std::optional<float> SteeringTarget() const { return std::nullopt; }
    virtual void SetSteeringTarget(float) {}

    // The live ranking can be read: the course, the finish and the player's car stand and the
    // player has not finished.
    virtual bool IsRunning() const = 0;
    virtual bool IsFinish() const = 0;
    // Ranks the cars: give(rank, car) for every rank from the first, with each car it goes to.
    virtual void RankCars(const std::function<void(int rank, int car)>& give) = 0;
    // Shows a car's rank on the car (its rank text, the leader's crown).
    virtual void ShowCarRank(int car, int rank, const std::string& text) = 0;
    // The rank the car shows, or nullptr when it shows none.
    virtual const std::string* CarRankText(int car) const = 0;
    // The name plate over a car, or nullptr for a race whose cars carry none.
    virtual engine::Canvas* CarPlate(int) { return nullptr; }

    // The end: the player's row in the final ranking, the reward of a rank position, and what
    // collect pays before any doubling (reward and score, truncated).
    virtual int PlayerRow() const = 0;
    // The player's place (0 the first) in the final ranking once the race is finished, and as
    // last ranked before that; it reads the ranking without taking it.
    virtual int PlayerPlace() const { return PlayerRow(); }
    virtual std::optional<float> RankReward(int rank) const = 0;
    virtual long long CollectGain() const = 0;

    // The start: the player's car takes a name, the opponents the names drawn (indices below
    // OpponentNameCount), and the race runs from the countdown's end.
    virtual void NamePlayerCar(const std::string& name) = 0;
    virtual int OpponentNameCount() const = 0;
    virtual void NameOpponents(const std::vector<int>& drawn) = 0;
    virtual void StartRace() = 0;
    // The race camera may leave its showroom pose.
    virtual bool IsCameraStart() const = 0;

    // Back to the start of the level for the account's current level: after a crash, and after
    // collect, which has raised the level.
    virtual void ResetGame() = 0;
    // A watched revive video: the player's car goes on from where it crashed; the steps that
    // take time belong to owner.
    virtual void RevivePlayer(engine::Component& owner) = 0;
    // The garage's vehicle becomes the player's car, kept by holder.
    virtual void SetupVehicle(PlayerManager& holder, const GarageItem& detail) = 0;

    // The street chase's steps. A race without a getaway car, a street or a lesson leaves them
    // as they are: these do nothing and answer "none".
    //
    // The getaway car's steering, as the in-race panel's buttons and the steering strip press
    // and release it.
    virtual void OnPushMoveLeft() {}
    virtual void OnPushMoveRight() {}
    virtual void OnReleaseMove() {}
    virtual void OnReleaseMoveLeft() {}
    virtual void OnReleaseMoveRight() {}
    virtual void OnPushBreak() {}
    virtual void OnReleaseBreak() {}
    // The getaway car: its state, its body (the slide steering pushes it, the lesson freezes
    // it), and its top speed, which the lesson and the steering strip set.
    virtual std::optional<GetawayCarState> GetawayCar() const { return std::nullopt; }
    virtual engine::RigidBody* GetawayCarBody() { return nullptr; }
    virtual void SetGetawayCarMaxSpeed(float) {}
    // The world x where the street's first block ends: the car holds it until steered.
    virtual std::optional<float> StreetStartX() const { return std::nullopt; }
    // The street again for a new attempt, at the builder's level.
    virtual void ResetBlock() {}
    // Back home after a level: the bank takes its next look, the street is built again and the
    // police go back to their start.
    virtual void OnClickBackHome() {}
    // The level the mode plays, where it keeps its own count; none: "Account.GameLevel".
    virtual std::optional<int> GameLevel() const { return std::nullopt; }
    // Blocks of the street the getaway car has entered since the level's start.
    virtual std::optional<int> BlocksDriven() const { return std::nullopt; }
    // The street builder's block counter, which the arrest reports.
    virtual std::optional<int> BlockIndex() const { return std::nullopt; }
    // The police cars in play, in place of what `police` held.
    virtual void PoliceInPlay(std::vector<PoliceCarState>& police) const { police.clear(); }
    // The lesson: parked car `index` of the teaching block may drive.
    virtual void ReleaseTeachingCar(int) {}
    // The race camera stops following (a wreck's blast).
    virtual void StopRaceCamera() {}

    // The ghost of the player's best finish. A mode that keeps ghosts names the level it runs,
    // says while its race clock runs (from the countdown's end to the player's finish, paused
    // while the player's car lies crashed) and hands over the player's car model, whose world
    // pose is recorded every physics step and whose look the ghost copies. The others answer
    // none: their races are neither recorded nor shown a ghost.
    virtual std::optional<GhostLevel> GhostLevelKey() const { return std::nullopt; }
    virtual bool IsRaceClockRunning() const { return false; }
    virtual const engine::Transform* PlayerCarModel() const { return nullptr; }

  private:
    static CurrentRace* mInstance;
};
