// Range draws on the raw 64-bit output of mt19937_64, so a seed gives the same numbers with
// every standard library (the std distributions are free to differ).
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {

// Uniform in [0, n) for n > 0, without modulo bias.
std::uint64_t below(std::mt19937_64& engine, std::uint64_t n) {
    const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n: the short last stretch
    for (;;) {
        std::uint64_t x = engine();
        if (x >= threshold) return x % n;
    }
}

}  // namespace

int RandomSource::range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(a + static_cast<std::int64_t>(below(engine_, span)));
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(a) - b);
    return static_cast<int>(a - static_cast<std::int64_t>(below(engine_, span)));
}

float RandomSource::range(float a, float b) {
    // 24 bits, one float mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    constexpr double kSteps = (1 << 24) - 1;
    double u = static_cast<double>(engine_() >> 40) / kSteps;
    auto r = static_cast<float>(a + (static_cast<double>(b) - a) * u);
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::range(int a, int b) {
    return World::current().random().range(a, b);
}
float Random::range(float a, float b) {
    return World::current().random().range(a, b);
}
float Random::value() {
    return World::current().random().value();
}

}  // namespace engine
