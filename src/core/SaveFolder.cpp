// The copies of a save on disk and the order a launch looks among them.
#include "core/SaveFolder.h"

#include "engine/core/FileIO.h"

namespace {

using Outcome = SaveFile::Reading::Outcome;

}  // namespace

bool SaveFolder::Choice::keyMayBeWrong() const {
    if (save.reading.keyMayBeWrong || backup.reading.keyMayBeWrong) return true;
    for (const Copy& copy : looked) {
        if (copy.reading.keyMayBeWrong) return true;
    }
    return false;
}

SaveFolder::SaveFolder(std::string savePath) : savePath_(std::move(savePath)) {}

const char* SaveFolder::RoleName(Role role) {
    switch (role) {
        case Role::Save:
            return "save";
        case Role::Backup:
            return "backup";
        case Role::SetAside:
            return "set aside";
        case Role::Temporary:
            return "temporary";
    }
    return "";
}

SaveFolder::Copy SaveFolder::read(Role role, const std::string& path) const {
    return {role, path, format_.read(path)};
}

std::vector<SaveFolder::Copy> SaveFolder::list() const {
    std::vector<Copy> copies = {read(Role::Save, savePath_), read(Role::Backup, backupPath())};
    for (const std::string& path : engine::FileIO::filesBeside(savePath_)) {
        if (path == backupPath()) continue;
        copies.push_back(read(
            engine::FileIO::isTemporary(savePath_, path) ? Role::Temporary : Role::SetAside, path));
    }
    return copies;
}

SaveFolder::Choice SaveFolder::choose() const {
    Choice choice;
    // The save and the backup end the search either way once they are there to be read.
    auto settles = [&](const Copy& copy) {
        if (copy.reading.read()) choice.source = copy;
        if (copy.reading.outcome == Outcome::CannotRead) choice.stop = copy.reading.reason;
        return choice.source || !choice.stop.empty();
    };
    choice.save = read(Role::Save, savePath_);
    if (settles(choice.save)) return choice;
    choice.backup = read(Role::Backup, backupPath());
    if (settles(choice.backup)) return choice;

    // Further copies that cannot be read now are passed over: they stay where they are, and
    // the next launch looks again.
    auto reads = [&](Role role, const std::string& path) {
        choice.looked.push_back(read(role, path));
        if (choice.looked.back().reading.read()) choice.source = choice.looked.back();
        return choice.source.has_value();
    };
    for (const std::string& path : engine::FileIO::staleTemporaries(savePath_)) {
        if (reads(Role::Temporary, path)) return choice;
    }
    for (const std::string& path : engine::FileIO::filesBeside(savePath_)) {
        if (path == backupPath() || engine::FileIO::isTemporary(savePath_, path)) continue;
        if (reads(Role::SetAside, path)) return choice;
    }
    return choice;
}
