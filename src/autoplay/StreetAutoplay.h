// StreetAutoplay: a bot that plays street chases the way a person does: on the home screen it
// picks the street chase and presses start; in the race it keeps a finger on the steering strip
// and slides it, toward a spun-out chase police car or the traffic ahead to ram it for money
// (never one with a big thing beside it, which would wreck the car), away from the road blocks
// the police put ahead, and back to the middle of the road otherwise; it presses the lesson's
// continue button when the lesson holds the car; at the escape screen it goes home, which pays
// the haul. After a wreck it leaves the arrest popup by each of its ways in turn (breaking out,
// admitting guilt, a lawyer's video and then going free or suing for damages) and tries the
// level again. It reads the race as a player reads the screen but acts only through pointer
// events, and reports one line an attempt: escaped or arrested.
#pragma once

#include <string>
#include <vector>

#include "autoplay/BotHands.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "race/CurrentRace.h"

class StreetAutoplay : public engine::Component {
  public:
    enum class Phase {
        WaitHome,
        Countdown,
        Racing,
        Escaped,
        Paying,
        Arrested,
        AdmitGuilt,
        Lawyer,
        LeavingArrest,
        Done
    };
    // The ways out of the arrest popup, taken in turn from one arrest to the next.
    enum class ArrestExit { BreakOut, AdmitGuilt, LawyerFreeToGo, LawyerSueForDamage };

    // Plays this many street levels to their escape (arrested attempts do not count).
    explicit StreetAutoplay(int levels = 1);

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    int levelsWon() const { return won_; }
    // Won levels whose save failed: their money and level are not on disk.
    int levelsUnsaved() const { return unsaved_; }
    int arrests() const { return arrestsInAll_; }
    // One line per attempt: the level, blocks driven, robbery money, how it ended (escaped, or
    // arrested and which way out) and the money after; or why the bot stopped.
    const std::string& outcome() const { return hands_.outcome(); }
    // Also appends a RaceReport row per attempt's end to this file (an escape is a finish, an
    // arrest a crash).
    void recordTo(std::string path) { hands_.recordTo(std::move(path)); }

  protected:
    void update() override;

  private:
    void waitForHome();
    void countdown();
    void race(const CurrentRace& current, const RaceCar& player);
    void escaped();
    void paid();
    void arrested();
    void admitGuilt();
    void lawyer();
    void leftArrest();
    // The line of an attempt that has just ended, without its money after.
    std::string attemptLine() const;
    void reportAttempt(const std::string& ending);
    // The lesson holds the car: the finger off the strip, and its continue button pressed.
    bool lesson();
    // What a player sees ahead besides the traffic: the big things, looked up every few frames
    // (a search of every object costs as much as a frame).
    void lookAhead();
    // The street x the bot wants now: the nearest live traffic ahead with no big thing beside
    // it, else the road's middle; always off the kerbs.
    float chooseTarget(const CurrentRace& current, const RaceCar& player) const;
    // The x nearest `target` that keeps clear of the road blocks ahead of the car at world z.
    float clearOfRoadBlocks(float target, engine::Vec2 band, float z) const;
    void steerTo(float x);
    std::string levelLabel() const;
    RaceReportRow reportRow(const char* outcome) const;
    float haul() const;  // the robbery money of the attempt, as the panel counts it

    BotHands hands_;
    int levels_ = 1;
    int won_ = 0;
    int unsaved_ = 0;
    int arrests_ = 0;           // on the level being played
    int arrestsInAll_ = 0;      // picks the way out of the next arrest
    std::string exitTaken_;     // how the arrest being left is left
    bool videoFailed_ = false;  // the lawyer's video of this arrest did not pay
    double lawyerAsked_ = 0.0;  // game time of the lawyer video's request
    int level_ = 0;             // the street's level at the attempt's start
    Phase phase_ = Phase::WaitHome;
    std::string pending_;       // the line of a level whose haul is being paid
    RaceReportRow pendingRow_;  // and its row
    double raceStart_ = 0.0;    // game time of the countdown's end
    double raceEnd_ = 0.0;      // and of the escape or the arrest
    std::vector<engine::Ref<engine::GameObject>> bigThings_;
    std::vector<PoliceCarState> police_;  // in play, read once a frame
    float carSpeed_ = 0.0f;               // the getaway car's, metres a second, read with them
};
