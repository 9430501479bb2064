// PathAutoplay: a bot that plays path races the way a person does: it presses the home screen's
// start button, keeps a finger on the in-race panel and drags it to steer — into the lane of
// the opponent ahead to ram it from behind, back to the middle otherwise — now and then swipes
// hard to the side to launch, and at the finish presses the rank list's collect button. After
// a crash it goes back to the start of the level and tries it again. Ads it closes when it may. It
// reads the race as a player reads the screen but acts only through pointer events, and reports one
// line a race.
#pragma once

#include <string>

#include "autoplay/BotHands.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

struct RaceCar;

class PathAutoplay : public engine::Component {
  public:
    enum class Phase { WaitHome, Countdown, Racing, Finishing, Collecting, Crashed, Done };

    // Plays this many races to their collect button (crashed attempts do not count).
    explicit PathAutoplay(int races = 1);
    ~PathAutoplay() override;

    Phase phase() const { return phase_; }
    bool finished() const { return phase_ == Phase::Done; }
    int racesCollected() const { return collected_; }
    // Collected races whose save failed: their money and level are not on disk.
    int racesUnsaved() const { return unsaved_; }
    // One line per race: the level, rank, kills, score, reward and the money after collect
    // (and why it was not saved, when it was not); or how an attempt ended otherwise.
    const std::string& outcome() const { return hands_.outcome(); }
    // Also appends a RaceReport row per attempt's end to this file.
    void recordTo(std::string path) { hands_.recordTo(std::move(path)); }

  protected:
    void update() override;

  private:
    void waitForHome();
    void race(const RaceCar& player);
    void collect(const RaceCar& player);
    void afterCollect();
    void afterCrash();
    std::string raceLabel() const;
    RaceReportRow reportRow(const char* outcome) const;
    // The lane target the bot wants now, in the steering's units (-1.6 .. 1.6).
    float chooseTarget(const RaceCar& player) const;
    bool wantsLaunch(const RaceCar& player) const;
    void steerTo(float target);
    void press(const RaceCar& player);
    engine::Vec2 pointerFor(float target) const;

    BotHands hands_;
    int races_ = 1;
    int collected_ = 0;
    int unsaved_ = 0;
    int attempts_ = 0;  // start presses on the race being played
    Phase phase_ = Phase::WaitHome;
    std::string pending_;       // the line of a race whose reward is being collected
    RaceReportRow pendingRow_;  // and its row
    double raceStart_ = 0.0;    // game time of the countdown's end
    double raceEnd_ = 0.0;      // and of the finish or the crash
    engine::Vec2 pressAt_;
    float offsetAtPress_ = 0.0f;   // the body's offset when the finger went down
    int launchFrames_ = 0;         // > 0 while a swipe is under way
    double nextLaunchTime_ = 0.0;  // game time of the next launch the bot allows itself
};
