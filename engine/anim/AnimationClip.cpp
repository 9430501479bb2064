// Building and sampling animation clips.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

// Builds clips through chained calls and reads a track's value at a given time. The typed builder
// methods pass their keys to addTrack(), which sorts them and packs each value into four floats,
// so sample() needs one path for flags, vectors, numbers and colours. sample() relies on what
// addTrack() ensures: times ascend, and times and values have equal length. An empty key list adds
// no track, which lets length() read each track's last time unchecked.
std::array<float, 4> AnimationTrack::sample(float time) const {
    if (times.empty()) return {};
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // The first key after `time`; the one before it exists since time > times.front().
    const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) -
                                               times.begin());
    const std::size_t prev = next - 1;
    if (interpolation == Interpolation::Stepped) return values[prev];
    const float span = times[next] - times[prev];
    // With keys 10 at 1 s and 20 at 3 s, time 1.5 gives t = 0.5 / 2 = 0.25 and the value 12.5.
    const float t = span > 0.0f ? (time - times[prev]) / span : 1.0f;
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = values[prev][i] + (values[next][i] - values[prev][i]) * t;
    return out;
}

AnimationClip& AnimationClip::length(float seconds) {
    // Clamped because a negative length_ means "not set": length(-2) gives a clip of zero length,
    // not one measured from its keys.
    length_ = std::max(seconds, 0.0f);
    return *this;
}

AnimationClip& AnimationClip::loop(bool on) {
    loop_ = on;
    return *this;
}

float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    // A clip with neither tracks nor events has length 0.
    float end = 0.0f;
    for (const AnimationTrack& t : tracks_)
        end = std::max(end, t.times.back());
    for (const AnimationEvent& e : events_)
        end = std::max(end, e.time);
    return end;
}

template <class T, class Pack>
AnimationClip& AnimationClip::addTrack(AnimatedProperty property, std::string target,
                                       std::vector<Keyframe<T>> keys, Interpolation interpolation,
                                       Pack pack) {
    if (keys.empty()) return *this;
    // Stable, so keys at the same time keep the order given. Between other keys, A then B at 1 s
    // makes a jump: the track runs up to A and is B from 1 s on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    AnimationTrack track{property, std::move(target), interpolation, {}, {}};
    for (const Keyframe<T>& k : keys) {
        track.times.push_back(k.time);
        track.values.push_back(pack(k.value));
    }
    tracks_.push_back(std::move(track));
    return *this;
}

namespace {
std::array<float, 4> packVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
}  // namespace

AnimationClip& AnimationClip::active(std::string path, std::vector<Keyframe<bool>> keys) {
    return addTrack(AnimatedProperty::Active, std::move(path), std::move(keys),
                    Interpolation::Stepped, [](bool on) {
                        return std::array<float, 4>{on ? 1.0f : 0.0f, 0, 0, 0};
                    });
}

AnimationClip& AnimationClip::position(std::string path, std::vector<Keyframe<Vec3>> keys,
                                       Interpolation interpolation) {
    // The fourth float stays 0 for vectors; the animator reads only the first three.
    return addTrack(AnimatedProperty::LocalPosition, std::move(path), std::move(keys),
                    interpolation, packVec3);
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Keyframe<Vec3>> keys,
                                       Interpolation interpolation) {
    return addTrack(AnimatedProperty::LocalRotation, std::move(path), std::move(keys),
                    interpolation, packVec3);
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Keyframe<Vec3>> keys,
                                    Interpolation interpolation) {
    return addTrack(AnimatedProperty::LocalScale, std::move(path), std::move(keys), interpolation,
                    packVec3);
}

AnimationClip& AnimationClip::value(std::string binding, std::vector<Keyframe<float>> keys,
                                    Interpolation interpolation) {
    return addTrack(AnimatedProperty::Float, std::move(binding), std::move(keys), interpolation,
                    [](float v) {
                        return std::array<float, 4>{v, 0, 0, 0};
                    });
}

AnimationClip& AnimationClip::color(std::string binding, std::vector<Keyframe<Color>> keys,
                                    Interpolation interpolation) {
    return addTrack(AnimatedProperty::Color, std::move(binding), std::move(keys), interpolation,
                    [](Color c) {
                        return std::array<float, 4>{c.r, c.g, c.b, c.a};
                    });
}

AnimationClip& AnimationClip::event(float time, std::string name) {
    // A negative time becomes 0, so the event fires with the state's first step.
    AnimationEvent e{std::max(time, 0.0f), std::move(name)};
    const auto at =
        std::upper_bound(events_.begin(), events_.end(), e.time,
                         [](float t, const AnimationEvent& other) { return t < other.time; });
    // Inserting after events of equal time keeps them in the order added. Animator::raiseEvents()
    // relies on this list being sorted by time.
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
