// The save file commands.
#include "app/SaveCommands.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "core/SaveFile.h"
#include "core/SaveFolder.h"
#include "core/StringManager.h"
#include "engine/core/FileIO.h"
#include "engine/core/World.h"

namespace {

// Added to the end of a message, hence the leading semicolon, and only when the reading says the
// key may be the cause.
constexpr const char* kKeyHint =
    "; the save key may be wrong (LANECLASH_SAVE_KEY): a file written with another key reads "
    "only with that key";

std::string SavePath() {
    return DataManager::GetSavePath(std::string(SaveFile::kAccountFileName));
}

// The "(none)" lets an account without the entry still be described instead of failing on a null
// item.
std::string ValueIn(const DataManager::DataItemPtr& account, std::string_view key) {
    const DataManager::DataItemPtr item = DataManager::GetDataItemInList(key, account.get());
    return item ? item->mValue : "(none)";
}

// "reads, GameLevel 3, Money 1200", "missing" or "does not read (reason)".
std::string Describe(const SaveFile::Reading& reading) {
    using Outcome = SaveFile::Reading::Outcome;
    if (reading.read()) {
        return "reads, GameLevel " + ValueIn(reading.item, "GameLevel") + ", Money " +
               ValueIn(reading.item, "Money");
    }
    // Tested apart from the other failures so that an absent file is not shown as an unreadable
    // one with a reason.
    if (reading.outcome == Outcome::Missing) return "missing";
    return "does not read (" + reading.reason + ")" + (reading.keyMayBeWrong ? kKeyHint : "");
}

}  // namespace

// Follows the choice a launch would make, without writing anything: the save itself, else the copy
// that would be restored, else a new account. The JSON goes to out and the remarks to err, so the
// output can be piped on.
int RunSaveShow(std::ostream& out, std::ostream& err, std::uint64_t seed) {
    const SaveFolder folder(SavePath());
    const SaveFolder::Choice choice = folder.choose();
    if (!choice.stop.empty()) {
        err << "laneclash: " << choice.stop << "; a launch would not start\n";
        return 1;
    }
    DataManager::DataItemPtr account;
    if (choice.source) {
        account = choice.source->reading.item;
        // The account comes from another copy, so the state of the real save is told first.
        if (choice.source->role != SaveFolder::Role::Save) {
            err << "the save file is " << Describe(choice.save.reading) << "; showing the "
                << SaveFolder::RoleName(choice.source->role) << " copy " << choice.source->path
                << ", which a launch would restore\n";
        }
    } else {
        engine::World world({.seed = seed});  // the identifier draws on a world's random source
        account = AccountConfig::CreateDefaultAccount();
        // With no save and no other copy looked at, this is simply a first launch and needs no
        // remark.
        if (choice.save.reading.outcome != SaveFile::Reading::Outcome::Missing ||
            !choice.looked.empty()) {
            err << "no copy of the save reads; showing the new account a launch would make"
                << (choice.keyMayBeWrong() ? kKeyHint : "") << "\n";
        }
    }
    out << SaveFile::toJson(*account) << '\n';
    return 0;
}

// Looks at the save file alone and never at its backup, so it can fail where RunSaveShow still
// finds an account to show.
int RunSaveCheck(std::ostream& out, std::ostream& err) {
    const std::string path = SavePath();
    const SaveFile::Reading reading = SaveFile().read(path);
    if (reading.outcome == SaveFile::Reading::Outcome::Missing) {
        err << "no save file at " << path << '\n';
        return 1;
    }
    if (!reading.read()) {
        err << "unreadable save file " << path << ": " << reading.reason
            << (reading.keyMayBeWrong ? kKeyHint : "") << '\n';
        return 1;
    }
    out << "ok: " << path << '\n';
    return 0;
}

int RunSaveList(std::ostream& out, std::ostream&) {
    for (const SaveFolder::Copy& copy : SaveFolder(SavePath()).list())
        out << copy.path << ": " << SaveFolder::RoleName(copy.role) << ", "
            << Describe(copy.reading) << '\n';
    // Copies that do not read are part of the listing, not a failure of the command.
    return 0;
}

// Works in the order read, compare, move the old backup aside, write. The new content is held in
// memory before any file is touched, so the backup itself can be the file restored even though its
// place is then taken by the previous save.
int RunSaveRestore(const std::string& file, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const SaveFolder folder(SavePath());
    const std::string save = folder.savePath();
    const std::string inFolder = fs::path(save).parent_path() / file;
    // A path that exists as typed wins over a name in the save folder. When neither exists the
    // typed text is kept, so the error names what the user wrote.
    const std::string source =
        engine::FileIO::exists(file) || !engine::FileIO::exists(inFolder) ? file : inFolder;
    const SaveFile::Reading reading = SaveFile().read(source);
    if (!reading.read()) {
        err << "laneclash: " << source << ": " << Describe(reading) << "; nothing changed\n";
        return 1;
    }
    std::error_code ignored;
    // Compares the files and not the spelling of their paths, so a link or a relative path to the
    // save is recognised. If the save does not exist the call gives false and the restore goes on.
    if (fs::equivalent(source, save, ignored)) {
        out << source << " is the save already; nothing changed\n";
        return 0;
    }

    // The backup is about to become the current save; unless it holds just that (or is the
    // file restored), it is kept under another name.
    const std::string backup = folder.backupPath();
    // Noted before the write, because afterwards a save exists in either case and the last message
    // could not tell whether there was a previous one.
    const bool saveThere = engine::FileIO::exists(save);
    const std::optional<std::string> backupBytes = engine::FileIO::read(backup);
    const std::optional<std::string> saveBytes = engine::FileIO::read(save);
    // The old backup is at risk only if a save exists to replace it. If backup and save hold the
    // same bytes, nothing is lost by replacing it; if they differ, or the backup cannot be read
    // for comparison, it is moved aside.
    if (saveThere && engine::FileIO::exists(backup) && !fs::equivalent(source, backup, ignored) &&
        (!backupBytes || backupBytes != saveBytes)) {
        const std::string aside =
            engine::FileIO::moveAside(backup, "replaced-" + StringManager::getDateString());
        // Stops before the write, so a backup that could not be moved is not overwritten.
        if (aside.empty()) {
            err << "laneclash: cannot move the backup " << backup << " aside; nothing changed\n";
            return 1;
        }
        out << "kept the backup " << backup << " as " << aside << '\n';
    }
    engine::AtomicWriteOptions options;
    options.backupPath = backup;
    std::string error;
    // Writes the bytes exactly as they were read, so the restored save stays readable with the
    // same key as its source.
    if (!engine::FileIO::writeAtomic(save, reading.bytes, options, &error)) {
        err << "laneclash: cannot write " << save << ": " << error << '\n';
        return 1;
    }
    out << "restored " << source << " as " << save
        << (saveThere ? "; the previous save is now the backup " + backup : std::string()) << '\n';
    return 0;
}
