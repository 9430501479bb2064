// Random ranges: which bounds are reachable, reversed bounds, and the same run from a seed.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/World.h"

namespace {

using engine::RandomSource;

// A pair of bounds with the exact set of values that range(a, b) may return.
struct IntCase {
    int a, b;
    std::set<int> reachable;
};

TEST(RandomTest, IntegerDrawsIncludeTheFirstBoundAndExcludeTheSecond) {
    // The first bound is included even when it is the larger: range(5, 2) gives 3, 4 or 5, never
    // 2. Equal bounds return that bound, although the second is otherwise excluded.
    const IntCase cases[] = {
        {0, 5, {0, 1, 2, 3, 4}},
        {-3, 1, {-3, -2, -1, 0}},
        {5, 2, {3, 4, 5}},  // reversed: b < r <= a
        {0, 1, {0}},
        {7, 7, {7}},
    };
    RandomSource source(3);
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "range(" << c.a << ", " << c.b << ")");
        std::set<int> seen;
        // With at most five values per case, 2000 draws miss one with negligible chance, and the
        // fixed seed makes the outcome repeat.
        for (int i = 0; i < 2000; ++i)
            seen.insert(source.range(c.a, c.b));
        // Equality checks both sides: no value outside the set, and none left out.
        EXPECT_EQ(seen, c.reachable);
    }
}

TEST(RandomTest, IntegerDrawsSpanTheWholeIntRange) {
    RandomSource source(5);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width, INT_MAX - INT_MIN = 4294967295, does not fit in an int, so arithmetic done in
        // int would overflow.
        int r = source.range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
        negative = negative || r < 0;
        positive = positive || r > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FractionalDrawsIncludeBothBoundsInEitherOrder) {
    RandomSource source(11);
    // Between two neighbouring floats every draw lands on one of the bounds, so both show up.
    const float low = 1.0f, high = std::nextafter(1.0f, 2.0f);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(source.range(low, high));
    EXPECT_EQ(seen, (std::set<float>{low, high}));

    const std::pair<float, float> bounds[] = {{-2.5f, 4.0f}, {4.0f, -2.5f}, {-1e30f, 1e30f}};
    for (auto [a, b] : bounds) {
        SCOPED_TRACE(testing::Message() << "range(" << a << ", " << b << ")");
        // Starting from the opposite infinities lets the first draw replace both.
        float least = INFINITY, most = -INFINITY;
        for (int i = 0; i < 5000; ++i) {
            float r = source.range(a, b);
            least = std::min(least, r);
            most = std::max(most, r);
        }
        EXPECT_GE(least, std::min(a, b));
        EXPECT_LE(most, std::max(a, b));
        // For -2.5 and 4 the width is 6.5 and the margin 0.065, so some draw must fall below
        // -2.435 and another above 3.935. Evenly spread draws would miss such a margin 5000 times
        // with a chance of about 0.99 to the power 5000.
        EXPECT_LT(least, std::min(a, b) + 0.01f * std::abs(b - a));  // spread over the range
        EXPECT_GT(most, std::max(a, b) - 0.01f * std::abs(b - a));
    }
    EXPECT_EQ(source.range(2.0f, 2.0f), 2.0f);
}

// Mixes integer and fractional draws from one source, taken by reference so its state moves on. A
// double holds both kinds exactly, so runs can be compared with ==.
std::vector<double> run(RandomSource& source) {
    std::vector<double> draws;
    for (int i = 0; i < 4; ++i) {
        draws.push_back(source.range(0, 100));
        draws.push_back(source.range(-1.0f, 1.0f));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameRunOnEveryPlatform) {
    RandomSource first(42), second(42), other(43);
    std::vector<double> run42 = run(first);
    EXPECT_EQ(run(second), run42);
    EXPECT_NE(run(other), run42);
    // Fixed numbers: a switch to the std distributions (which differ between standard
    // libraries) or any other change of the arithmetic shows here.
    RandomSource seeded(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(seeded.range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{528, 462, 930, 246, 384, 409}));
    // Drawn after the six integers, so it also depends on how far those calls advanced the source.
    EXPECT_FLOAT_EQ(seeded.range(0.0f, 10.0f), 4.70752144f);
}

TEST(RandomTest, FacadeDrawsFromTheWorldsSeededSource) {
    engine::World world(engine::WorldConfig{.seed = 99});
    // Both sources advance with each draw, so the calls below must come in matching pairs and in
    // the same order; one extra draw on either side would shift the later values.
    RandomSource expected(99);
    EXPECT_EQ(engine::Random::range(0, 1000), expected.range(0, 1000));
    EXPECT_EQ(engine::Random::range(-5.0f, 5.0f), expected.range(-5.0f, 5.0f));
    EXPECT_EQ(engine::Random::value(), expected.value());
}

}  // namespace
