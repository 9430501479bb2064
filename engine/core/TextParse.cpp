// Locale-independent strict parsing on std::from_chars.
#include "engine/core/TextParse.h"

#include <charconv>
#include <type_traits>

namespace engine {

namespace {

// Parses whole strings into numbers or booleans and returns nullopt for whatever does not fit
// completely. The number functions share parseNumber, which trims, checks the first character and
// leaves the conversion to from_chars, while parseBool trims and compares words. Nothing here
// throws on bad input or depends on the locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Trims and drops a leading "+" (from_chars takes only "-"). What is left must start like a
// number, which also keeps out "inf", "nan" and a doubled sign.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trimWhiteSpace(text);
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // A minus is skipped only for this check and stays in text for from_chars. After a dropped
    // plus it is not skipped, so "+-5" is rejected.
    std::string_view magnitude = text.substr(!plus && !text.empty() && text.front() == '-' ? 1 : 0);
    if (magnitude.empty()) return std::nullopt;
    // A leading point is accepted for floating types only: ".5" passes, while "." alone gets
    // through here and fails in from_chars.
    if (!isDigit(magnitude.front()) && !(std::is_floating_point_v<T> && magnitude.front() == '.')) {
        return std::nullopt;
    }
    const char* last = text.data() + text.size();
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), last, value, std::chars_format::general);
    } else {
        result = std::from_chars(text.data(), last, value);
    }
    // Both tests are needed: "12abc" converts to 12 but stops before the end, and 3000000000 is
    // out of range for a 32-bit int.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only a is lowered, so b must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}
std::optional<long long> parseInt64(std::string_view text) {
    return parseNumber<long long>(text);
}
std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

std::optional<bool> parseBool(std::string_view text) {
    text = trimWhiteSpace(text);
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string_view trimWhiteSpace(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    auto first = text.find_first_not_of(kWhiteSpace);
    // Blank text has no first character to keep, and substr would throw on npos.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace engine
