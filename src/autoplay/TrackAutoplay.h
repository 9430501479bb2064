// TrackAutoplay: a bot that plays track races the way a person does: on the home screen it picks
// the track race and presses start; in the race it keeps a finger on the in-race panel and drags
// it to steer — into the lane of the opponent ahead to knock it out, and from lane to lane now
// and then otherwise — and at the finish presses the rank list's collect button. It reads the race
// as a player reads the screen but acts only through pointer events, and reports one line a race.
#pragma once

#include <string>

#include "autoplay/BotHands.h"
#include "autoplay/RaceReport.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class CurrentRace;
struct RaceCar;

class TrackAutoplay : public engine::Component {
  public:
    enum class Phase { WaitHome, Countdown, Racing, Collecting, Done };

    // Plays this many races to their collect button.
    explicit TrackAutoplay(int races = 1);

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    int racesCollected() const { return collected_; }
    // Collected races whose save failed: their money and level are not on disk.
    int racesUnsaved() const { return unsaved_; }
    // One line per race: the track, rank, kills, score, reward and the money after collect.
    const std::string& outcome() const { return hands_.outcome(); }
    // Also appends a RaceReport row per collected race to this file.
    void recordTo(std::string path) { hands_.recordTo(std::move(path)); }

  protected:
    void update() override;

  private:
    void waitForHome();
    void countdown();
    void race(CurrentRace& current, const RaceCar& player);
    void collect(const CurrentRace& current, const RaceCar& player);
    void afterCollect();
    // The offset across the road the bot wants now: the nearest opponent ahead, to ram it, else
    // a lane of its own that changes now and then.
    float chooseTarget(const CurrentRace& current, const RaceCar& player);
    void steerTo(const CurrentRace& current, float target);
    std::string raceLabel(const CurrentRace& current) const;

    BotHands hands_;
    int races_ = 1;
    int collected_ = 0;
    int unsaved_ = 0;
    Phase phase_ = Phase::WaitHome;
    std::string pending_;       // the line of a race whose reward is being collected
    RaceReportRow pendingRow_;  // and its row
    double racingFrom_ = 0.0;   // game time of the countdown's end
    engine::Vec2 pressAt_;
    float laneAtPress_ = 0.0f;  // the car's offset when the finger went down
    float cruise_ = 0.0f;       // the lane the bot keeps when there is nobody to ram
    double nextCruiseChange_ = 0.0;
};
