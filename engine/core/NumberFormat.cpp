// Number texts: "{0:N0}" and the general form of a float.
#include "engine/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

std::string formatN0(double value) {
    double rounded = std::round(value);  // halves away from zero
    if (rounded == 0.0) return "0";      // also -0.4, which must not read "-0"
    // Printed rather than cast, so that magnitudes beyond 64 bits stay defined.
    char digits[512];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    std::string plain = digits;
    std::string out = rounded < 0.0 ? "-" : "";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    return out;
}

std::string formatGeneral(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace engine
