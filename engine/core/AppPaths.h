// The application's persistent data folder (save file, preferences, logs).
// Resolution order: setDataFolder (the --data-dir flag), the LANECLASH_DATA_DIR environment
// variable, the platform default (XDG data home on Linux: $XDG_DATA_HOME/laneclash or
// ~/.local/share/laneclash). The folder is created when first asked for.
#pragma once

#include <string>

namespace engine {

class AppPaths {
  public:
    static constexpr const char* kDataDirVariable = "LANECLASH_DATA_DIR";

    // Folder without a trailing slash; created on demand. Throws std::runtime_error with the
    // path and reason when it cannot be created.
    static std::string dataFolder();
    // The same folder, without creating it (for commands that must change nothing).
    static std::string dataFolderPath();
    static void setDataFolder(std::string path);  // empty: back to the environment/default
    // Read-only shipped assets (tables, fonts, terms).
    static std::string assetFolder();
    static void setAssetFolder(std::string path);
};

}  // namespace engine
