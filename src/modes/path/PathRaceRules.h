// The steps the path race's cars, contacts and trigger volumes share: the race-running flag,
// the race's finish and camera cue flags, showing effects, finding the car a collider belongs
// to, the crash response that throws a knocked-out car, kill credit, and the player's kill
// feedback. The crash strengths, throwing a body, vibrating and money bursts are every race's
// (race/RaceRules.h).
#pragma once

#include <string>
#include <string_view>

#include "race/RaceRules.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
template <class T>
class Ref;
}  // namespace engine

class HomePanel;
class PathPlayer;

namespace PathRace {

// Score of a knock-out: a police car is worth more than any other car.
inline constexpr float kKillScore = 200.0f;
inline constexpr float kPoliceKillScore = 1000.0f;
inline constexpr const char* kKillCaption = "Kill +200";
inline constexpr const char* kPoliceKillCaption = "Kill +1000";

HomePanel* Home();
// The home panel's race-running flag (false when there is no home panel).
bool IsGameStart();
void SetGameStart(bool running);
// The player's car (entry 0 of the manager's list), if there is one.
PathPlayer* PlayerCar();
// The finish line has been crossed (false while the level has no finish line).
bool IsFinished();
// The level's start and finish camera cues have fired (false while the level lacks them).
bool StartCueFired();
bool FinishCueFired();
// Shows or hides an effect or a scene object; an absent one is skipped.
void Show(const engine::Ref<engine::ParticleSystem>& effect, bool shown);
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
// The car on the parent of a collider's object (the car's root), if any.
PathPlayer* CarOf(const engine::Collider& collider);
PathPlayer* CarOf(const engine::GameObject& bodyObject);
// CarOf for a rule that needs the car: a missing one writes one log line naming the rule.
PathPlayer* ExpectedCarOf(const engine::Collider& collider, std::string_view rule);
// Throws the car's body (RaceRules::ThrowBody), if it has one.
void ThrowBody(PathPlayer& car, float force, float torque);
void ThrowBody(PathPlayer& car, RaceRules::CrashStrength strength);
// The car crashes (IAmDead), then its body is thrown.
void CrashResponse(PathPlayer& car, float force, float torque);
void CrashResponse(PathPlayer& car, RaceRules::CrashStrength strength);
// +1 kill and the score to a car.
void CreditKill(PathPlayer& car, float score);
// Knocks out the car of a collider for a kill credited to another car; a missing car or one
// already out of control is left alone.
void KnockOut(PathPlayer& credited, const engine::Collider& other,
              RaceRules::CrashStrength strength);
// The kill caption and the two kill animations of the in-race panel.
void KillFeedback(const std::string& text);

}  // namespace PathRace
