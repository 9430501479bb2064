// The save file commands.
#include "app/SaveCommands.h"

#include <ostream>
#include <string>

#include "core/DataManager.h"
#include "core/SaveFile.h"
#include "engine/core/FileIO.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"

// Both commands answer with an exit status of 0 or 1 and write to the streams they are given.
// Showing goes through a temporary world and the account store, while checking reads the file
// directly through SaveFile.
int RunSaveShow(std::ostream& out, std::uint64_t seed) {
    engine::World world({.seed = seed});
    BuildAccountStore();

    // Without a store or an account item, the result is status 1 and no output.
    const DataManager::DataItemPtr item =
        DataManager::mInstance ? DataManager::mInstance->getDataItemDeep(SaveFile::kAccountKey)
                               : nullptr;
    if (!item) return 1;
    out << SaveFile::toJson(*item) << '\n';
    return 0;
}

int RunSaveCheck(std::ostream& out, std::ostream& err) {
    const std::string path = DataManager::GetSavePath(std::string(SaveFile::kAccountFileName));
    // Tested first so that a missing file gets its own message.
    if (!engine::FileIO::exists(path)) {
        err << "no save file at " << path << '\n';
        return 1;
    }
    std::string reason;
    if (!SaveFile().load(path, &reason)) {
        err << "unreadable save file " << path << ": " << reason << '\n';
        return 1;
    }
    out << "ok: " << path << '\n';
    return 0;
}
