// StreetAutoplay: a bot that plays street chases the way a person does: on the home screen it
// picks the street chase and presses start; in the race it keeps a finger on the steering strip
// and slides it, toward the traffic ahead to ram it for money (never one with a big thing beside
// it, which would wreck the car) and back to the middle of the road otherwise; it presses the
// lesson's continue button when the lesson holds the car; at the escape screen it goes home, which
// pays the haul. After an arrest it breaks out and tries the level again. It reads the race as a
// player reads the screen but acts only through pointer events, and reports one line a level.
#pragma once

#include <string>
#include <vector>

#include "autoplay/BotHands.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class CurrentRace;
struct RaceCar;

class StreetAutoplay : public engine::Component {
  public:
    enum class Phase { WaitHome, Countdown, Racing, Escaped, Paying, Arrested, Done };

    // Plays this many street levels to their escape (arrested attempts do not count).
    explicit StreetAutoplay(int levels = 1);

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    int levelsWon() const { return won_; }
    // Won levels whose save failed: their money and level are not on disk.
    int levelsUnsaved() const { return unsaved_; }
    // One line per level: the level, blocks driven, robbery money, the money after the home
    // step and how it ended; or how an attempt ended otherwise.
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
    // The lesson holds the car: the finger off the strip, and its continue button pressed.
    bool lesson();
    // What a player sees ahead besides the traffic: the big things, looked up every few frames
    // (a search of every object costs as much as a frame).
    void lookAhead();
    // The street x the bot wants now: the nearest live traffic ahead with no big thing beside
    // it, else the road's middle; always off the kerbs.
    float chooseTarget(const CurrentRace& current, const RaceCar& player) const;
    void steerTo(float x);
    void lift();
    std::string levelLabel() const;
    RaceReportRow reportRow(const char* outcome) const;

    BotHands hands_;
    int levels_ = 1;
    int won_ = 0;
    int unsaved_ = 0;
    int arrests_ = 0;            // on the level being played
    int level_ = 0;              // the street's level at the attempt's start
    double attemptStart_ = 0.0;  // game time of the last start press
    bool countdownSeen_ = false;
    Phase phase_ = Phase::WaitHome;
    std::string pending_;       // the line of a level whose haul is being paid
    RaceReportRow pendingRow_;  // and its row
    double raceStart_ = 0.0;    // game time of the countdown's end
    double raceEnd_ = 0.0;      // and of the escape or the arrest
    bool fingerDown_ = false;
    engine::Vec2 pointer_;
    std::vector<engine::Ref<engine::GameObject>> bigThings_;
};
