// Seeded random numbers. RandomSource is the world's generator (same seed, same run);
// Random draws from the current world's source.
// Ranges: an integer draw between a and b includes a and excludes b; a fractional draw
// includes both bounds.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    // a <= r < b; a when a == b; for b < a, b < r <= a.
    int range(int a, int b);
    // a <= r <= b (either order).
    float range(float a, float b);
    float value() { return range(0.0f, 1.0f); }  // 0 <= r <= 1

  private:
    std::mt19937_64 engine_;
};

struct Random {
    static int range(int a, int b);
    static float range(float a, float b);
    static float value();
};

}  // namespace engine
