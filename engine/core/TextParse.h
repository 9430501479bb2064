// Strict number and boolean parsing of table and save values: surrounding white space (space,
// tab, CR, LF, VT, FF) is accepted, anything else that is not part of the number is not.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Optional sign and decimal digits; nullopt on overflow.
std::optional<int> parseInt(std::string_view text);
std::optional<long long> parseInt64(std::string_view text);
// Optional sign, digits with an optional "." part, optional exponent (invariant culture).
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> parseBool(std::string_view text);
// "True" / "False", as booleans are stored.
inline const char* boolText(bool value) {
    return value ? "True" : "False";
}

std::string_view trimWhiteSpace(std::string_view text);

}  // namespace engine
