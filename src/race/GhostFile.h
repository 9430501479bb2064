// GhostFile: the stored ghost of the player's best finish on one level, one file per level in
// the data folder's "Ghosts" folder (not in the account). Poses of the player's car model, one
// per physics step, packed as second differences of centimetres and quaternion steps, so a
// steady car costs about a byte a number. A file that does not read is never played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "race/CurrentRace.h"

struct GhostPose {
    engine::Vec3 mPosition;  // world, metres
    engine::Quat mRotation;
};

// Packs poses one physics step at a time, quantised to 1 cm and 1/8192 of a quaternion
// component; the file reads back the quantised poses exactly.
class GhostTrack {
  public:
    static constexpr int kValues = 7;  // x, y, z in cm; the quaternion's x, y, z, w

    void Add(const GhostPose& pose);
    int Frames() const { return frames_; }
    const std::string& Bytes() const { return bytes_; }
    void Clear();

  private:
    std::int64_t last_[kValues] = {};
    std::int64_t lastStep_[kValues] = {};
    std::string bytes_;
    int frames_ = 0;
};

// One ghost as stored.
struct Ghost {
    static constexpr float kStepSeconds = 0.02f;  // one pose per physics step

    GhostLevel mLevel;
    std::int64_t mRecordedAt = 0;  // seconds since 1970, UTC
    std::vector<GhostPose> mPoses;

    float Seconds() const { return static_cast<float>(mPoses.size()) * kStepSeconds; }
    // The pose at a step, fractional steps blended; past either end, that end's pose.
    GhostPose PoseAt(float step) const;
};

class GhostFile {
  public:
    // A ghost takes a race of at most an hour; a file past this size is not read.
    static constexpr int kMaxFrames = 60 * 60 * 50;
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    struct Reading {
        enum class Outcome { Read, Missing, Damaged, CannotRead };
        Outcome outcome = Outcome::Missing;
        std::string reason;  // why it does not read
        Ghost ghost;
        std::size_t bytes = 0;  // the file's size

        bool read() const { return outcome == Outcome::Read; }
    };

    // "<data folder>/Ghosts/<mode>-<level>.ghost".
    static std::string PathOf(const GhostLevel& level);
    static std::string Folder();

    static std::string Encode(const GhostLevel& level, std::int64_t recordedAt,
                              const GhostTrack& track);
    // Damaged when the bytes are not a ghost of this level (magic, version, level, sizes,
    // checksum); expected none takes the level the file names.
    static Reading Decode(const std::string& bytes, const std::optional<GhostLevel>& expected);
    static Reading Read(const std::string& path, const std::optional<GhostLevel>& expected);
    // Written atomically; false with the reason in *error.
    static bool Write(const std::string& path, const std::string& bytes, std::string* error);
};
