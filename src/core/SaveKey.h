// SaveKey: the 8-character key of the save file's cipher. Every build uses the same default,
// since a changed key makes earlier save files unreadable; LANECLASH_SAVE_KEY may replace it.
#pragma once

#include <string>
#include <string_view>

class SaveKey {
  public:
    static constexpr std::string_view kDefault = "Lc7v2Qmx";
    static constexpr const char* kVariable = "LANECLASH_SAVE_KEY";

    // The key in use: the variable's value if it is usable, else the default. Read once.
    static const std::string& value();
    // Makes a usable key the one in use from now on (a tool or test that handles the files of
    // several keys); false, changing nothing, for an unusable one.
    static bool use(const std::string& key);
    // The key for a value of the variable (null when unset); logs one line, without the
    // rejected text, when it falls back to the default.
    static std::string resolve(const char* variableText);
    // Exactly 8 ASCII characters that are not a weak DES key.
    static bool isUsable(std::string_view key);
};
