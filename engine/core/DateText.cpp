// Local time with a replaceable source, and the yyyyMMddHHmmss-style formatting.
#include "engine/core/DateText.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace engine {

namespace {

// Supplies local time from an installed source or the system clock, and formats it by scanning a
// pattern from left to right against a token table. The source lives in a function-local static,
// so it is constructed on first use, even if that comes during static initialisation.
std::function<std::tm()>& source() {
    static std::function<std::tm()> s;
    return s;
}

struct Token {
    std::string_view text;
    int width;
    int (*field)(const std::tm&);
};

// Matching is case-sensitive: MM is the month, mm the minute. std::tm counts years from 1900 and
// months from 0, hence the additions.
constexpr Token kTokens[] = {
    {"yyyy", 4, [](const std::tm& t) { return t.tm_year + 1900; }},
    {"MM", 2, [](const std::tm& t) { return t.tm_mon + 1; }},
    {"dd", 2, [](const std::tm& t) { return t.tm_mday; }},
    {"HH", 2, [](const std::tm& t) { return t.tm_hour; }},
    {"mm", 2, [](const std::tm& t) { return t.tm_min; }},
    {"ss", 2, [](const std::tm& t) { return t.tm_sec; }},
};

}  // namespace

std::tm LocalClock::now() {
    if (source()) return source()();
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void LocalClock::setSource(std::function<std::tm()> s) {
    source() = std::move(s);
}

std::string formatDateTime(const std::tm& t, std::string_view pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // Near the end substr returns a shorter piece, which matches no token, so a lone "yy" is
        // copied as it stands.
        const Token* match = std::find_if(
            std::begin(kTokens), std::end(kTokens),
            [&](const Token& k) { return pattern.substr(i, k.text.size()) == k.text; });
        if (match == std::end(kTokens)) {
            out += pattern[i++];
            continue;
        }
        char digits[16];
        // The token's width sets the zero padding: 5 March under "MMdd" gives "0305".
        std::snprintf(digits, sizeof digits, "%0*d", match->width, match->field(t));
        out += digits;
        i += match->text.size();
    }
    return out;
}

}  // namespace engine
