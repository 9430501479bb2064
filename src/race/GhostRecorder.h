// GhostRecorder: records the player's car model every physics step of a race that keeps ghosts,
// and at the player's finish stores the run as the level's ghost when it is faster than the
// one stored. It also counts the race's steps, which drive the ghost car. The settings switch
// (preference "GhostsOn", on unless turned off) turns recording and the ghost car off.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "race/CurrentRace.h"
#include "race/GhostFile.h"

class GhostRecorder : public engine::Component {
  public:
    static constexpr const char* kSwitchKey = "GhostsOn";
    // Reading the preference takes microseconds: the ghost reads it when a race begins and
    // again only after SetOn, which counts its calls.
    static bool IsOn();
    static void SetOn(bool on);
    static int SwitchChanges() { return switchChanges_; }

    // The level of the race that stands ready, if it keeps ghosts.
    const std::optional<GhostLevel>& Level() const { return level_; }
    // From the race's first step to the player's finish (paused steps do not count).
    bool IsRacing() const { return phase_ == Phase::Racing; }
    // Steps raced since the countdown's end.
    int RaceSteps() const { return steps_; }

  protected:
    void fixedUpdate() override;

  private:
    enum class Phase { Waiting, Racing, Over };

    // Stores the run when no stored ghost of the level is as fast; a stored file that does not
    // read is kept beside it under another name first, and one that cannot be read now (it
    // may be fine) is left alone along with the run.
    void Store();

    const CurrentRace* race_ = nullptr;
    std::optional<GhostLevel> level_;
    Phase phase_ = Phase::Waiting;
    int steps_ = 0;
    bool recording_ = false;
    int switchSeen_ = -1;
    GhostTrack track_;

    static int switchChanges_;
};
