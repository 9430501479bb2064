// Fuzz target: the preference store reading its file. The input is the file's text; the store
// either takes it or sets it aside and starts empty, and whatever it took must read the same
// after it saved and read its own file again.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

// The keys the game keeps in the store, and one that no file of the game holds.
const char* const kKeys[] = {
    "GameTime", "GameTimeDate", "UnderArrest", "first_screen", "timestamp_5", "get_car_The Beetle",
    ""};

struct Reading {
    bool has;
    int asInt;
    float asFloat;
    std::string asString;
    bool operator==(const Reading&) const = default;
};

std::vector<Reading> ReadAll() {
    std::vector<Reading> out;
    for (const char* key : kKeys) {
        out.push_back({engine::Prefs::hasKey(key), engine::Prefs::getInt(key, -7),
                       engine::Prefs::getFloat(key, -7.5f), engine::Prefs::getString(key, "-")});
    }
    return out;
}

const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "laneclash-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        engine::AppPaths::setDataFolder(pattern);
        engine::Log::setEchoToStderr(false);
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    const std::string path = folder + "/prefs.json";
    if (!engine::FileIO::writeAtomic(path, std::string(reinterpret_cast<const char*>(data), size),
                                     {.sync = false}))
        std::abort();

    engine::Prefs::reload();
    const std::vector<Reading> before = ReadAll();
    // A change makes the store write its whole file; reading it back must give what it held.
    engine::Prefs::setString("fuzz", "x");
    engine::Prefs::save();
    engine::Prefs::reload();
    if (ReadAll() != before || engine::Prefs::getString("fuzz") != "x") std::abort();
    return 0;
}
