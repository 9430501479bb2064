// The small key-value preference store: typed values with defaults, kept in "prefs.json" in the
// data folder. Changes are written (crash-safely) at the end of the frame they were made in,
// or at once by save().
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    static void save();           // writes now if anything changed
    static void saveIfChanged();  // called by the world at the end of each frame
    // Forgets the loaded values; the next access reads the file of the current data folder.
    static void reload();
};

}  // namespace engine
