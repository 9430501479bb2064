// Where the data folder and the shipped assets are, with the overrides tests and flags use.
#include "engine/core/AppPaths.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/FileIO.h"

namespace engine {

namespace {

// Resolves two folders, each from an override first, then an environment variable, then a default,
// where an empty string means "not set, try the next". Nothing is cached: the environment is read
// again at each request, so a changed override takes effect on the next call. Trailing slashes are
// removed, so callers can append "/" and a name.
std::string dataOverride;
std::string assetOverride;

std::string withoutTrailingSlash(std::string path) {
    // The size test preserves the root: "/a//" becomes "/a", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An unset variable and an empty one both give "", so either one moves the caller on to its next
// source.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string platformDataFolder() {
    // Relative XDG paths are to be ignored, as the base directory rules say.
    std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/laneclash";
    std::string home = environment("HOME");
    if (home.empty()) {
        throw std::runtime_error(std::string("cannot place the data folder: neither ") +
                                 AppPaths::kDataDirVariable + ", XDG_DATA_HOME nor HOME is set");
    }
    return home + "/.local/share/laneclash";
}

}  // namespace

std::string AppPaths::dataFolderPath() {
    std::string path = dataOverride;
    if (path.empty()) path = environment(kDataDirVariable);
    if (path.empty()) path = platformDataFolder();
    return withoutTrailingSlash(path);
}

std::string AppPaths::dataFolder() {
    std::string path = dataFolderPath();
    std::string error;
    if (!FileIO::ensureFolder(path, &error)) {
        throw std::runtime_error("data folder " + path + " is not usable: " + error);
    }
    return path;
}

void AppPaths::setDataFolder(std::string path) {
    dataOverride = std::move(path);
}

std::string AppPaths::assetFolder() {
    std::string path = assetOverride;
    if (path.empty()) path = environment("LANECLASH_ASSET_DIR");
    if (path.empty()) path = LANECLASH_DEFAULT_ASSET_DIR;
    return withoutTrailingSlash(path);
}

void AppPaths::setAssetFolder(std::string path) {
    assetOverride = std::move(path);
}

}  // namespace engine
