// The ghost file's format: a header naming the level, the packed poses and a checksum.
#include "race/GhostFile.h"

#include <cmath>
#include <cstring>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/MathUtil.h"

namespace {

// "LCGH", version, mode (length, bytes), level, recorded at, frames, payload size, payload,
// FNV-1a of everything before it; integers little-endian.
constexpr char kMagic[4] = {'L', 'C', 'G', 'H'};
// Decode refuses any other number, so a change to the layout needs a new one.
constexpr std::uint8_t kVersion = 1;
// Small enough for the single length byte; Encode cuts to it and Decode refuses more.
constexpr std::size_t kMaxModeLength = 32;
constexpr float kPositionScale = 100.0f;  // centimetres
// A unit quaternion's components lie in -1 to 1, so they are stored as -8192 to 8192; 0.5 becomes
// 4096.
constexpr float kRotationScale = 8192.0f;

std::uint32_t Checksum(const char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        // The cast to unsigned char keeps bytes above 127 from being sign-extended, so the hash
        // does not depend on whether char is signed.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 16777619u;
    }
    return hash;
}

// Writes the lowest byte first, so 258 in two bytes is 02 01. Cursor::Fixed reads the same order.
void PutFixed(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Zigzag folds the sign into the lowest bit (0, -1, 1, -2 become 0, 1, 2, 3), then seven bits go
// out per byte, low bits first, with the top bit set while more follow. Values from -64 to 63 take
// one byte; 100 becomes 200 and is written as C8 01.
void PutVarint(std::string& out, std::int64_t value) {
    auto zigzag =
        (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    while (zigzag >= 0x80) {
        out.push_back(static_cast<char>((zigzag & 0x7f) | 0x80));
        zigzag >>= 7;
    }
    out.push_back(static_cast<char>(zigzag));
}

// Reads forward through the bytes; every read past the end fails and leaves ok false.
struct Cursor {
    // A reference, so the string must outlive the cursor.
    const std::string& bytes;
    std::size_t at = 0;
    // Nothing sets this back to true, so several reads can be made in a row and checked once.
    bool ok = true;

    // Needs at to be no greater than the size, or the unsigned subtraction wraps.
    std::size_t left() const { return bytes.size() - at; }
    std::uint64_t Fixed(int count) {
        if (left() < static_cast<std::size_t>(count)) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes[at++])} << (8 * i);
        return value;
    }
    // Stops at end rather than at the end of the string, so a broken payload cannot run on into
    // the checksum. Ten bytes without a final one also fail, as 64 bits are then used up.
    std::int64_t Varint(std::size_t end) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= end) break;
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            value |= std::uint64_t{byte & 0x7fu} << shift;
            // Undoes the zigzag: 200 gives 100 ^ 0 = 100, and 199 gives 99 ^ -1 = -100.
            if ((byte & 0x80) == 0)
                return static_cast<std::int64_t>(value >> 1) ^
                       -static_cast<std::int64_t>(value & 1);
        }
        ok = false;
        return 0;
    }
};

GhostFile::Reading Damaged(std::string reason) {
    GhostFile::Reading reading;
    reading.outcome = GhostFile::Reading::Outcome::Damaged;
    reading.reason = std::move(reason);
    return reading;
}

std::string LevelText(const GhostLevel& level) {
    return level.mMode + " level " + std::to_string(level.mLevel);
}

}  // namespace

// Stores the change in step rather than the value. Centimetres of 100, 120, 140 have steps of 100,
// 20, 20 from the zero start, so 100, -80, 0 are written. Decode adds twice to get them back.
void GhostTrack::Add(const GhostPose& pose) {
    std::int64_t now[kValues] = {
        std::llround(pose.mPosition.x * kPositionScale),
        std::llround(pose.mPosition.y * kPositionScale),
        std::llround(pose.mPosition.z * kPositionScale),
    };
    // q and -q are the same turn: the one nearer the last keeps the steps small.
    engine::Quat q = pose.mRotation.normalized();
    // Only the sign matters, so last_ can stay in its scaled integers. Before the first pose it is
    // all zeros, the dot is 0 and the rotation is kept as given.
    const double dot = static_cast<double>(q.x) * static_cast<double>(last_[3]) +
                       static_cast<double>(q.y) * static_cast<double>(last_[4]) +
                       static_cast<double>(q.z) * static_cast<double>(last_[5]) +
                       static_cast<double>(q.w) * static_cast<double>(last_[6]);
    if (dot < 0) q = {-q.x, -q.y, -q.z, -q.w};
    now[3] = std::llround(q.x * kRotationScale);
    now[4] = std::llround(q.y * kRotationScale);
    now[5] = std::llround(q.z * kRotationScale);
    now[6] = std::llround(q.w * kRotationScale);
    for (int i = 0; i < kValues; ++i) {
        // Differences are taken between rounded values, so rounding errors do not add up along the
        // track.
        const std::int64_t step = now[i] - last_[i];
        PutVarint(bytes_, step - lastStep_[i]);
        last_[i] = now[i];
        lastStep_[i] = step;
    }
    ++frames_;
}

void GhostTrack::Clear() {
    *this = GhostTrack{};
}

GhostPose Ghost::PoseAt(float step) const {
    // Also protects size() - 1 below, which would wrap for an empty list.
    if (mPoses.empty()) return {};
    const float last = static_cast<float>(mPoses.size() - 1);
    // A NaN or infinite step becomes 0, since converting it to an index would be undefined.
    const float at = std::isfinite(step) ? engine::clamp(step, 0.0f, last) : 0.0f;
    const auto index = static_cast<std::size_t>(at);
    // Covers the last pose and a ghost of a single pose, where there is no next one to blend with.
    // Otherwise step 2.25 lies a quarter of the way from pose 2 to pose 3.
    if (index + 1 >= mPoses.size()) return mPoses.back();
    const float t = at - static_cast<float>(index);
    const GhostPose& a = mPoses[index];
    const GhostPose& b = mPoses[index + 1];
    return {a.mPosition + (b.mPosition - a.mPosition) * t,
            engine::Quat::slerp(a.mRotation, b.mRotation, t)};
}

std::string GhostFile::Folder() {
    return engine::AppPaths::dataFolderPath() + "/Ghosts";
}

std::string GhostFile::PathOf(const GhostLevel& level) {
    return Folder() + "/" + level.mMode + "-" + std::to_string(level.mLevel) + ".ghost";
}

// The order and widths of the fields must match the reads in Decode.
std::string GhostFile::Encode(const GhostLevel& level, std::int64_t recordedAt,
                              const GhostTrack& track) {
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kVersion));
    const std::string mode = level.mMode.substr(0, kMaxModeLength);
    out.push_back(static_cast<char>(mode.size()));
    out += mode;
    // A negative level keeps its bits through the unsigned cast, and Decode restores it through
    // int32_t.
    PutFixed(out, static_cast<std::uint32_t>(level.mLevel), 4);
    PutFixed(out, static_cast<std::uint64_t>(recordedAt), 8);
    PutFixed(out, static_cast<std::uint32_t>(track.Frames()), 4);
    PutFixed(out, track.Bytes().size(), 4);
    out += track.Bytes();
    // The checksum is worked out before PutFixed appends to out, so it does not cover itself.
    PutFixed(out, Checksum(out.data(), out.size()), 4);
    return out;
}

// The order of the checks matters. The version comes before any field whose layout could depend on
// it, the sizes before the checksum whose place they give, and the checksum before the level and
// poses are relied on.
GhostFile::Reading GhostFile::Decode(const std::string& bytes,
                                     const std::optional<GhostLevel>& expected) {
    Cursor in{bytes};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Damaged("not a ghost file");
    in.at = sizeof kMagic;
    const auto version = in.Fixed(1);
    // A file that ends straight after the magic has no version to report and falls through to the
    // truncated header below.
    if (in.ok && version != kVersion)
        return Damaged("ghost file version " + std::to_string(version) + ", this game reads " +
                       std::to_string(kVersion));
    const auto modeLength = static_cast<std::size_t>(in.Fixed(1));
    if (!in.ok || modeLength > kMaxModeLength || in.left() < modeLength)
        return Damaged("truncated header");
    Reading reading;
    reading.ghost.mLevel.mMode = bytes.substr(in.at, modeLength);
    in.at += modeLength;
    reading.ghost.mLevel.mLevel = static_cast<int>(static_cast<std::int32_t>(in.Fixed(4)));
    reading.ghost.mRecordedAt = static_cast<std::int64_t>(in.Fixed(8));
    const auto frames = in.Fixed(4);
    const auto payload = static_cast<std::size_t>(in.Fixed(4));
    // One test covers the four reads above, as a failed read leaves ok false.
    if (!in.ok) return Damaged("truncated header");
    // The extra 4 is the checksum that follows the payload.
    if (in.left() < payload + 4)
        return Damaged("truncated: " + std::to_string(bytes.size()) + " bytes of " +
                       std::to_string(in.at + payload + 4));
    if (in.left() > payload + 4)
        return Damaged("size: " + std::to_string(bytes.size()) + " bytes where " +
                       std::to_string(in.at + payload + 4) + " were written");
    const std::size_t end = in.at + payload;
    Cursor sum{bytes, end};
    if (sum.Fixed(4) != Checksum(bytes.data(), end)) return Damaged("checksum does not match");
    if (expected && reading.ghost.mLevel != *expected)
        return Damaged("holds " + LevelText(reading.ghost.mLevel) + ", not " +
                       LevelText(*expected));
    // Every frame takes at least a byte a value, so the count is held to what the payload holds.
    if (frames > static_cast<std::uint64_t>(kMaxFrames) || frames * GhostTrack::kValues > payload)
        return Damaged("size: " + std::to_string(frames) + " frames in " + std::to_string(payload) +
                       " bytes");

    // Both start at zero, as last_ and lastStep_ do in GhostTrack; the two must agree or every
    // pose shifts.
    std::int64_t value[GhostTrack::kValues] = {}, step[GhostTrack::kValues] = {};
    reading.ghost.mPoses.reserve(static_cast<std::size_t>(frames));
    for (std::uint64_t f = 0; f < frames; ++f) {
        for (int i = 0; i < GhostTrack::kValues; ++i) {
            step[i] += in.Varint(end);
            value[i] += step[i];
        }
        if (!in.ok) return Damaged("poses end early");
        const engine::Quat q{static_cast<float>(value[3]) / kRotationScale,
                             static_cast<float>(value[4]) / kRotationScale,
                             static_cast<float>(value[5]) / kRotationScale,
                             static_cast<float>(value[6]) / kRotationScale};
        // Rounding leaves the quaternion slightly off unit length, so it is normalised again. One
        // of all zeros cannot be and becomes the identity.
        reading.ghost.mPoses.push_back(
            {{static_cast<float>(value[0]) / kPositionScale,
              static_cast<float>(value[1]) / kPositionScale,
              static_cast<float>(value[2]) / kPositionScale},
             engine::Quat::dot(q, q) > 0 ? q.normalized() : engine::Quat::identity()});
    }
    // Bytes left over mean the frame count and the payload disagree.
    if (in.at != end) return Damaged("poses end before their bytes do");
    reading.outcome = Reading::Outcome::Read;
    reading.bytes = bytes.size();
    return reading;
}

// Keeps the kinds of failure apart because GhostRecorder::Store acts on them: it moves a damaged
// file aside but leaves one it cannot read alone. Any failure other than missing or unreadable
// counts as damaged.
GhostFile::Reading GhostFile::Read(const std::string& path,
                                   const std::optional<GhostLevel>& expected) {
    const engine::ReadResult file = engine::FileIO::readFile(path, kMaxFileBytes);
    if (!file.bytes) {
        Reading reading;
        reading.reason = file.error;
        reading.outcome = file.failure == engine::ReadFailure::Missing ? Reading::Outcome::Missing
                          : file.failure == engine::ReadFailure::CannotRead
                              ? Reading::Outcome::CannotRead
                              : Reading::Outcome::Damaged;
        return reading;
    }
    Reading reading = Decode(*file.bytes, expected);
    // Decode sets the size only on success; this gives it for damaged files too.
    reading.bytes = file.bytes->size();
    return reading;
}

bool GhostFile::Write(const std::string& path, const std::string& bytes, std::string* error) {
    return engine::FileIO::writeAtomic(path, bytes, {}, error);
}
