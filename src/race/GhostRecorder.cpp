// Recording the player's run and keeping it when it is the level's best.
#include "race/GhostRecorder.h"

#include <chrono>
#include <cstdio>

#include "core/StringManager.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"

namespace {
// One frame is one physics step, so 1234 frames give "24.68 s".
std::string SecondsText(std::size_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(frames) * Ghost::kStepSeconds);
    return text;
}
}  // namespace

// GhostCar and the recorder compare this with the count they last saw, so they notice a change of
// the switch without reading the preference each time.
int GhostRecorder::switchChanges_ = 0;

bool GhostRecorder::IsOn() {
    // Ghosts are on until the player has chosen otherwise.
    return engine::Prefs::getInt(kSwitchKey, 1) != 0;
}

void GhostRecorder::SetOn(bool on) {
    engine::Prefs::setInt(kSwitchKey, on ? 1 : 0);
    ++switchChanges_;
}

// Moves from Waiting to Racing when the race clock runs and to Over at the finish. It adds at most
// one pose per physics step, which is what lets frame counts stand for time.
void GhostRecorder::fixedUpdate() {
    const CurrentRace* race = CurrentRace::Get();
    std::optional<GhostLevel> level;
    if (race && race->IsReady()) level = race->GhostLevelKey();
    // Another race, another level, a level being (re)loaded, or the clock running again after
    // a finish: a new race begins.
    const bool again = phase_ == Phase::Over && race && race->IsRaceClockRunning();
    if (race != race_ || level != level_ || again) {
        race_ = race;
        level_ = std::move(level);
        phase_ = Phase::Waiting;
        steps_ = 0;
        recording_ = false;
        track_.Clear();
    }
    // A level is set only when there is a race, so race is not null past this point.
    if (!level_ || phase_ == Phase::Over) return;
    // Tested before a pose is added, so the step that sees the finish is not counted.
    if (phase_ == Phase::Racing && race->IsFinish()) {
        phase_ = Phase::Over;
        // Store reads track_, so it has to come before the clearing.
        if (recording_) Store();
        track_.Clear();
        return;
    }
    if (!race->IsRaceClockRunning()) return;
    if (phase_ == Phase::Waiting) {
        phase_ = Phase::Racing;
        // The only place recording begins, so turning ghosts on in mid-race takes effect with the
        // next race.
        recording_ = IsOn();
        switchSeen_ = switchChanges_;
    }
    // A run with a gap in it would be no run: turning ghosts off, or losing the car, ends it.
    const bool turnedOff = switchSeen_ != switchChanges_ && !IsOn();
    switchSeen_ = switchChanges_;
    const engine::Transform* model = recording_ ? race->PlayerCarModel() : nullptr;
    if (recording_ && (!model || turnedOff)) {
        recording_ = false;
        track_.Clear();
    }
    if (recording_) track_.Add({model->position(), model->rotation()});
    // Counts unrecorded steps too, so a stored ghost can still be driven when this run is not
    // being kept.
    ++steps_;
}

// Writes the run when there is no stored ghost, when the stored one is slower, or when it is
// damaged and could be moved aside.
void GhostRecorder::Store() {
    using Outcome = GhostFile::Reading::Outcome;
    const std::string path = GhostFile::PathOf(*level_);
    const GhostFile::Reading stored = GhostFile::Read(path, level_);
    const auto frames = static_cast<std::size_t>(track_.Frames());
    std::string line = "ghost: " + level_->mMode + " level " + std::to_string(level_->mLevel) +
                       " finished in " + SecondsText(frames);
    // The file may hold a better run that cannot be reached just now, so it is not overwritten.
    if (stored.outcome == Outcome::CannotRead) {
        engine::Log::warning(line + ", not kept: cannot read the stored ghost (" + stored.reason +
                             ")");
        return;
    }
    // Fewer frames is the faster run. On a tie the stored ghost stays, and nothing is logged.
    if (stored.read() && stored.ghost.mPoses.size() <= frames) return;
    if (stored.outcome == Outcome::Damaged) {
        const std::string aside =
            engine::FileIO::moveAside(path, "damaged-" + StringManager::getDateString());
        // An empty name means the move failed; giving up here leaves the damaged file in place.
        if (aside.empty()) {
            engine::Log::warning(line + ", not kept: the stored ghost " + path +
                                 " does not read and cannot be moved aside");
            return;
        }
        line += "; the stored ghost did not read (" + stored.reason + "), kept as " + aside;
    }
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::string error;
    if (!GhostFile::Write(path, GhostFile::Encode(*level_, now, track_), &error)) {
        engine::Log::warning(line + ", not kept: " + error);
        return;
    }
    // A stored ghost that reads gets this far only if it was slower, so this run has beaten it.
    if (stored.read())
        line += ", the best so far (was " + SecondsText(stored.ghost.mPoses.size()) + ")";
    engine::Log::info(line + "; written to " + path);
}
