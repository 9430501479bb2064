// Fixes "now" for the local clock while it lives: dates and identifiers come out the same on
// every run.
#pragma once

#include <ctime>

#include "engine/core/DateText.h"

class FixedClock {
  public:
    FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        engine::LocalClock::setSource([t] { return t; });
    }
    ~FixedClock() { engine::LocalClock::setSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
