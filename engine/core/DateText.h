// Local date and time text with an injectable clock, so tests can fix "now".
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LocalClock {
  public:
    // The current local time; the system clock unless a source is set.
    static std::tm now();
    static void setSource(std::function<std::tm()> source);  // empty: the system clock
};

// Formats with the tokens yyyy, MM, dd, HH, mm, ss; other characters are copied.
std::string formatDateTime(const std::tm& t, std::string_view pattern);

}  // namespace engine
