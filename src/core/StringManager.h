// StringManager: the account identifier and the compact local date text.
#pragma once

#include <string>

class StringManager {
  public:
    // length letters and digits drawn from the world's random source; "" for length <= 0.
    static std::string getRndomString(int length);
    // Local time now, "yyyyMMddHHmmss".
    static std::string getDateString();
    // getDateString() followed by getRndomString(16).
    static std::string getAccountID();
};
