// Strict parsing of table values, the "{0:N0}" number text and date texts on a fixed clock.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "engine/core/DateText.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TextParse.h"

namespace {

using namespace engine;

// Both integer parsers return an optional, so a refused text comes back as no value rather than as
// a 0 that could be mistaken for a real one.
TEST(TextParseTest, IntegersAcceptSurroundingWhiteSpaceAndNothingElse) {
    // An expected `{}` means the text must be refused. Both ends of the int range are accepted,
    // while 2147483648, one above the top, must be refused and neither wrapped nor clamped. The
    // lowest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},
        {" 12\r", 12},
        {"\t-7\n", -7},
        {"+3", 3},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"12a", {}},
        {"1.5", {}},
        {"", {}},
        {"  ", {}},
        {"+", {}},
        {"-", {}},
        {"+-3", {}},
        {"--3", {}},
        {"1 2", {}},
        {"0x10", {}},
        {"1e3", {}},
        {"2147483648", {}},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(parseInt(text), expected) << '"' << text << '"';
    }
    // 9000000000 needs more than 32 bits, and 9223372036854775808 is 2^63, one above the largest
    // 64-bit value.
    EXPECT_EQ(parseInt64(" 9000000000 "), 9000000000LL);
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
}

TEST(TextParseTest, FloatsTakeTheInvariantFormOnly) {
    // "1,5" must fail rather than stop at the comma and give 1. "1e39" lies above the largest
    // float, about 3.4e38, and is refused instead of becoming infinity.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1.5", 1.5f},    {"-2", -2.0f},    {".5", 0.5f},   {"5.", 5.0f},    {"1e3", 1000.0f},
        {" 2.5\r", 2.5f}, {"+0.25", 0.25f}, {"-.5", -0.5f}, {"1E-2", 0.01f}, {"1,5", {}},
        {"abc", {}},      {"", {}},         {".", {}},      {"1e", {}},      {"inf", {}},
        {"nan", {}},      {"-inf", {}},     {"+-1", {}},    {"1.5f", {}},    {"1e39", {}},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(parseFloat(text), expected) << '"' << text << '"';
    }
    EXPECT_EQ(parseDouble("0.1"), 0.1);
    // The text that overflowed a float fits a double, so the range check has to follow the target
    // type.
    EXPECT_EQ(parseDouble("1e39"), 1e39);
}

TEST(TextParseTest, BooleansIgnoreLetterCase) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true}, {"false", false}, {" TRUE\r\n", true}, {"fAlSe", false}, {"1", {}},
        {"yes", {}},    {"", {}},         {"truee", {}},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(parseBool(text), expected) << '"' << text << '"';
    }
    // EXPECT_STREQ compares characters; EXPECT_EQ on C strings would compare their addresses.
    EXPECT_STREQ(boolText(true), "True");
    EXPECT_STREQ(boolText(false), "False");
}

TEST(NumberFormatTest, N0RoundsHalvesAwayFromZeroAndGroupsThousands) {
    // 2.5 giving 3 rules out rounding halves to even, and -0.4 must drop its sign as well as its
    // fraction. 999.5 gains its comma only if rounding comes before grouping. 1e20 is beyond any
    // 64-bit integer, so the digits cannot come from a cast to one.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.4, "0"},
        {0.5, "1"},
        {-0.5, "-1"},
        {2.5, "3"},
        {999, "999"},
        {999.5, "1,000"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {123456, "123,456"},
        {1234567.5, "1,234,568"},
        {-1234567.4, "-1,234,567"},
        {9007199254740992.0, "9,007,199,254,740,992"},
        {1e20, "100,000,000,000,000,000,000"},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(formatN0(value), expected) << value;
    }
}

TEST(NumberFormat, GeneralFormIsTheShortestTextThatReadsBack) {
    // The values are floats on purpose: 0.1f widened to double needs many more digits to read
    // back, so "0.1" comes out only when the search is done in float precision.
    const std::pair<float, const char*> cases[] = {
        {850.0f, "850"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {-3.0f, "-3"}, {1e10f, "1e+10"}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(formatGeneral(value), expected) << value;
}

class DateTextTest : public ::testing::Test {
  protected:
    // The clock source is shared by the whole process, so a fixed time left in place would leak
    // into later tests.
    void TearDown() override { LocalClock::setSource({}); }
};

TEST_F(DateTextTest, PatternsFormatTheInjectedClock) {
    LocalClock::setSource([] {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;  // March
        t.tm_mday = 5;
        t.tm_hour = 7;
        t.tm_min = 8;
        t.tm_sec = 9;
        return t;
    });
    std::tm now = LocalClock::now();
    // Letter case separates months (MM) from minutes (mm), and single-digit fields are padded to
    // two digits.
    EXPECT_EQ(formatDateTime(now, "yyyyMMddHHmmss"), "20240305070809");
    EXPECT_EQ(formatDateTime(now, "yyyy-MM-dd HH:mm:ss"), "2024-03-05 07:08:09");
    // A lone y, M or d is no pattern and is copied through like the punctuation.
    EXPECT_EQ(formatDateTime(now, "dd/MM, y M d"), "05/03, y M d");
}

TEST_F(DateTextTest, WithoutASourceTheSystemClockIsUsed) {
    // A source is set first so that clearing it has something to undo: a zeroed tm has year 0,
    // meaning 1900, which the system clock would not report.
    LocalClock::setSource([] { return std::tm{}; });
    LocalClock::setSource({});
    std::time_t seconds = std::time(nullptr);
    std::tm expected{};
    localtime_r(&seconds, &expected);
    // Only the year is compared, because the two clock readings are taken at slightly different
    // moments.
    EXPECT_EQ(LocalClock::now().tm_year, expected.tm_year);
}

}  // namespace
