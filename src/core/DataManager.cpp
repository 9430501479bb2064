// The account store: dotted lookups and updates, merges, saves and loads with recovery.
#include "core/DataManager.h"

#include <optional>

#include "core/AccountConfig.h"
#include "core/SaveFile.h"
#include "core/SaveFolder.h"
#include "core/StringManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/TextParse.h"

// Keeps the account as a tree of string items and moves it between memory and encrypted files.
// Lookups and updates split a dotted key and walk the tree one segment at a time; the typed
// readers parse what the walk finds and fall back to the account defaults. Loading picks one
// readable copy, puts it in place as the save when needed and merges it into mData. Saves of items
// and restored copies go through WriteFile, which refuses once a load has made the store
// read-only, so loading has to come before saving.
DataManager* DataManager::mInstance = nullptr;

namespace {

using DataItem = DataManager::DataItem;
using DataItemPtr = DataManager::DataItemPtr;
using DataItemList = DataManager::DataItemList;

// Every "." splits, so "a..b" has an empty middle segment.
std::vector<std::string_view> SplitKey(std::string_view key) {
    // The segments are views into key and must not outlive its text. "Account.Money" gives
    // "Account" and "Money"; the empty key gives one empty segment, so the result is never empty
    // and callers may use back().
    std::vector<std::string_view> segments;
    std::size_t begin = 0;
    for (std::size_t dot = key.find('.'); dot != std::string_view::npos;
         dot = key.find('.', begin)) {
        segments.push_back(key.substr(begin, dot - begin));
        begin = dot + 1;
    }
    segments.push_back(key.substr(begin));
    return segments;
}

DataItemPtr FindFirst(const DataItemList& list, std::string_view key) {
    // The comparison is exact, and with duplicate keys the earliest item in the list hides the
    // later ones.
    for (const DataItemPtr& item : list) {
        if (item->mKey == key) return item;
    }
    return nullptr;
}

// A reader that falls back to the default account's value for the key, or to typeDefault.
template <class T, class Parse>
T ReadAccount(const DataManager& store, std::string_view key, Parse parse,
              std::string_view typeDefault, std::string_view kind) {
    const DataItemPtr item = store.getDataItemDeep(key);
    if (item) {
        if (std::optional<T> value = parse(item->mValue)) return *value;
    }
    // Reached when the item is missing or its text does not parse. The account default for the key
    // comes first, typeDefault only when there is none.
    const std::string fallback =
        AccountConfig::DefaultValue(key).value_or(std::string(typeDefault));
    const std::string problem = item ? " = \"" + item->mValue + "\" is not " + std::string(kind)
                                     : std::string(" is missing");
    engine::Log::warning("account value " + std::string(key) + problem + "; using \"" + fallback +
                         "\"");
    // The fallback is text as well and goes through the same parser; should it not parse either,
    // the result is T{}, such as 0 or false.
    return parse(fallback).value_or(T{});
}

// Once the account to play is settled: a temporary that holds the restored account, or one that
// is torn, is removed; one that holds another account, or may hold one under another save key,
// is kept as "interrupted-<date>". restored is null when a new account starts.
void TidyTemporaries(const std::string& path, const SaveFolder::Copy* restored,
                     const std::string& date) {
    for (const std::string& temporary : engine::FileIO::staleTemporaries(path)) {
        // The temporary that was just restored is not read again; an empty Reading stands in for
        // it.
        const SaveFile::Reading reading = restored && temporary == restored->path
                                              ? SaveFile::Reading{}
                                              : SaveFile().read(temporary);
        // Accounts are compared by their bytes: a readable temporary equal to the restored copy is
        // a duplicate and can go, a differing one is another account. With nothing restored, any
        // readable temporary counts as another.
        const bool another = reading.read() ? !restored || reading.bytes != restored->reading.bytes
                                            : reading.keyMayBeWrong;
        if (another) {
            engine::FileIO::moveTo(temporary, path + ".interrupted-" + date);
        } else if (reading.outcome != SaveFile::Reading::Outcome::CannotRead) {
            // A temporary that could not be read at all is left in place, since its content is
            // unknown.
            engine::FileIO::remove(temporary);
        }
    }
}

}  // namespace

DataManager::DataManager() {
    mInstance = this;
}

// A store destroyed after a newer one was constructed must not clear the newer one's registration.
DataManager::~DataManager() {
    if (mInstance == this) mInstance = nullptr;
}

DataItemPtr DataManager::getDataItemDeep(std::string_view key) const {
    const DataItemList* list = &mData;
    const std::vector<std::string_view> segments = SplitKey(key);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        DataItemPtr found = FindFirst(*list, segments[i]);
        // Stops at the first segment without an item, or returns the item of the last segment. For
        // "Account.Money" the first pass finds "Account" and moves into its children, the second
        // returns "Money".
        if (!found || i + 1 == segments.size()) return found;
        // The raw pointer outlives the local found because the tree itself still owns the item.
        list = &found->mItemList;
    }
    return nullptr;
}

void DataManager::AddData(std::string_view key, const std::string& value, const std::string& info) {
    AddDataInList(mData, key, value, info);
}

void DataManager::AddDataInList(DataItemList& list, std::string_view key, const std::string& value,
                                const std::string& info) {
    DataItemList* current = &list;
    const std::vector<std::string_view> segments = SplitKey(key);
    // Walks all segments but the last and creates groups on the way. Adding "Account.Money" to an
    // empty list makes the group "Account" and then the leaf "Money" inside it; a key without a
    // dot skips the loop and lands in the list itself.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        DataItemPtr group = FindFirst(*current, segments[i]);
        if (!group) {
            group = std::make_shared<DataItem>(std::string(segments[i]), "", "");
            group->mIsDataGroup = true;
            current->push_back(group);
        }
        current = &group->mItemList;
    }
    if (DataItemPtr leaf = FindFirst(*current, segments.back())) {
        // The existing item is changed in place, so pointers handed out earlier see the new value,
        // and its children stay.
        leaf->mValue = value;
        leaf->mInfo = info;
    } else {
        current->push_back(std::make_shared<DataItem>(std::string(segments.back()), value, info));
    }
}

void DataManager::SaveDataItem(std::string_view key, const std::string& fileName) const {
    if (DataItemPtr item = getDataItemDeep(key)) {
        SaveDataItem(*item, GetSavePath(fileName));
    } else {
        lastSaveError_ = "there is no item " + std::string(key) + " to save";
    }
}

void DataManager::SaveDataItem(const DataItem& item, const std::string& fullPath) const {
    std::string bytes;
    try {
        // The whole item is encoded in memory first, so an encoding that throws never touches the
        // file on disk.
        bytes = SaveFile().encode(item);
    } catch (const std::exception& e) {
        lastSaveError_ = std::string("cannot encode the account: ") + e.what();
        engine::Log::error("cannot save " + fullPath + ": " + lastSaveError_);
        return;
    }
    WriteFile(fullPath, bytes, true);
}

bool DataManager::WriteFile(const std::string& path, const std::string& bytes,
                            bool keepBackup) const {
    std::string error;
    // Every write passes this check, which keeps the files untouched after a load that called
    // RefuseWrites.
    if (!readOnlyReason_.empty()) {
        error = "nothing is saved in this run: " + readOnlyReason_;
    } else {
        engine::AtomicWriteOptions options;
        options.sync = mSyncSaves;
        // Ordinary saves name a backup path; recovery does not, so that writing the restored save
        // leaves the existing backup alone.
        if (keepBackup) options.backupPath = path + ".bak";
        if (engine::FileIO::writeAtomic(path, bytes, options, &error)) {
            lastSaveError_.clear();
            return true;
        }
    }
    lastSaveError_ = error;
    engine::Log::error("cannot save " + path + ": " + error);
    return false;
}

void DataManager::LoadDataItem(std::string_view, const std::string& fileName) {
    const std::string path = GetSavePath(fileName);
    // An exception leaves it unclear which copy is the good one, so any failure here makes the
    // store read-only instead of letting a later save overwrite the files.
    try {
        LoadWithRecovery(path);
    } catch (const std::exception& e) {
        RefuseWrites("cannot load " + path + ": " + e.what());
    } catch (...) {
        RefuseWrites("cannot load " + path);
    }
}

void DataManager::RefuseWrites(std::string reason) {
    // A non-empty reason is the read-only flag that WriteFile tests, so reason must never be
    // empty.
    readOnlyReason_ = std::move(reason);
    engine::Log::error(readOnlyReason_ +
                       "; the save files are left as they are and nothing is saved in this run");
}

// The save when it reads. Otherwise a damaged save is kept beside it under a "damaged-<date>"
// name, and so is a damaged backup; the first other copy that reads (SaveFolder::choose) is
// written as the save, and the temporaries that reads leaves behind are removed or, when they
// hold another account, kept as "interrupted-<date>". Nothing that failed is ever deleted, and
// a copy that cannot be kept aside, or cannot be read for a reason that may pass, leaves every
// file as it is and this store read-only.
void DataManager::LoadWithRecovery(const std::string& path) {
    using Outcome = SaveFile::Reading::Outcome;
    using Role = SaveFolder::Role;
    const SaveFolder folder(path);
    const SaveFolder::Choice choice = folder.choose();
    // A stop reason ends the load before any file is moved or written.
    if (!choice.stop.empty()) {
        RefuseWrites(choice.stop);
        return;
    }
    if (choice.source && choice.source->role == Role::Save) {
        AddDataItem(choice.source->reading.item, mData);
        // The save itself reads, so leftovers of interrupted writes are no longer needed.
        for (const std::string& temporary : engine::FileIO::staleTemporaries(path))
            engine::FileIO::remove(temporary);
        return;
    }
    // Only when there is no save, no backup and no other copy looked at is this a new player; the
    // load then ends without a log line and adds nothing to the tree.
    const bool firstLaunch = choice.save.reading.outcome == Outcome::Missing &&
                             choice.backup.reading.outcome == Outcome::Missing &&
                             choice.looked.empty();
    if (firstLaunch) return;

    const std::string date = StringManager::getDateString();
    std::string line;
    // Keeps a damaged copy under a new name; false when it could not be moved.
    auto setAside = [&](const SaveFolder::Copy& copy, const std::string& what) {
        // Copies that are missing or readable need no move and count as success, so the caller
        // carries on.
        if (copy.reading.outcome != Outcome::Damaged) return true;
        line += what + copy.path + " (" + copy.reading.reason + ")";
        const std::string aside = engine::FileIO::moveAside(copy.path, "damaged-" + date);
        if (aside.empty()) {
            RefuseWrites(line + "; could not move it aside");
            return false;
        }
        line += "; moved it to " + aside;
        return true;
    };
    if (choice.save.reading.outcome == Outcome::Missing) line = "no save file " + path;
    // This must come before the restored copy is written, because that write uses the same path
    // and would replace the damaged save.
    if (!setAside(choice.save, "unreadable save file ")) return;
    if (choice.backup.reading.outcome == Outcome::Missing) line += "; no backup";
    if (!setAside(choice.backup, "; the backup is unreadable too: ")) return;

    if (const std::optional<SaveFolder::Copy>& source = choice.source) {
        const std::string what = source->role == Role::Backup      ? "the backup "
                                 : source->role == Role::Temporary ? "the interrupted save "
                                                                   : "the set-aside copy ";
        // The source's own bytes are written, not a new encoding of its item. Temporaries are
        // tidied only after the write succeeded: the source may be one of them, and until then it
        // may be the only good copy.
        if (WriteFile(path, source->reading.bytes, false)) {
            line += "; restored " + what + source->path;
            TidyTemporaries(path, &*source, date);
        } else {
            line += "; read " + what + source->path + " but could not write it as the save (" +
                    lastSaveError_ + "), so it is played unsaved";
        }
        // The account is merged even when the write failed, so the player still gets it for this
        // run.
        AddDataItem(source->reading.item, mData);
    } else {
        line += "; no copy reads, so a new account starts";
        TidyTemporaries(path, nullptr, date);
    }
    if (choice.keyMayBeWrong()) {
        line +=
            "; the save key may be wrong (LANECLASH_SAVE_KEY): the copies are kept, and "
            "`laneclash save list` shows them";
    }
    // The steps above collect their text in line, so a recovery that runs to its end is logged as
    // one message.
    engine::Log::error(line);
}

void DataManager::AddDataItem(DataItemPtr item, DataItemList& list) {
    if (!item) return;
    DataItemPtr found = FindFirst(list, item->mKey);
    if (!found) {
        // An item with a new key is taken over with its whole subtree, without copying.
        list.push_back(std::move(item));
        return;
    }
    found->mValue = item->mValue;
    found->mInfo = item->mInfo;
    if (item->mIsDataGroup) {
        found->mIsDataGroup = true;
        // Merging goes child by child and removes nothing. If the tree holds Account with Money
        // "100" and Level "1", and the loaded group Account has only Money "250", the result is
        // Money "250" and Level "1".
        for (const DataItemPtr& child : item->mItemList)
            AddDataItem(child, found->mItemList);
    }
}

DataItemPtr DataManager::getDataItem(std::string_view key, const DataItemList* list) const {
    return list ? FindFirst(*list, key) : nullptr;
}

DataItemPtr DataManager::getDataItemInList(std::string_view key, const DataItem* parent) const {
    return GetDataItemInList(key, parent);
}

DataItemPtr DataManager::GetDataItemInList(std::string_view key, const DataItem* parent) {
    return parent ? FindFirst(parent->mItemList, key) : nullptr;
}

void DataManager::DeleteDataItem(const DataItem* item, DataItem* parent) {
    if (!parent) return;
    DataItemList& children = parent->mItemList;
    for (auto it = children.begin(); it != children.end(); ++it) {
        // Matches by object identity, not by key, and looks only at direct children. The loop has
        // to end after the erase, which invalidates the iterator; other holders of the shared
        // pointer keep the item alive.
        if (it->get() == item) {
            children.erase(it);
            return;
        }
    }
}

DataItemPtr DataManager::LoadDataItemFullPath(std::string_view, const std::string& fullPath,
                                              std::string* error) const {
    // Returns a detached item: neither mData nor the recovery steps are involved, so a caller that
    // wants it in the tree has to merge it with AddDataItem.
    return SaveFile().load(fullPath, error);
}

bool DataManager::IsFileExist(const std::string& fileName) const {
    return engine::FileIO::exists(GetSavePath(fileName));
}

void DataManager::ArchiveEncryption(std::string& text) const {
    text = SaveFile().encrypt(text);
}

bool DataManager::ArchiveDecryption(std::string& text) const {
    std::optional<std::string> plain = SaveFile().decrypt(text);
    if (!plain) return false;
    text = std::move(*plain);
    return true;
}

int DataManager::GetAccountInt(std::string_view key) const {
    return ReadAccount<int>(*this, key, engine::parseInt, "0", "an integer");
}

float DataManager::GetAccountFloat(std::string_view key) const {
    return ReadAccount<float>(*this, key, engine::parseFloat, "0", "a number");
}

bool DataManager::GetAccountBool(std::string_view key) const {
    return ReadAccount<bool>(*this, key, engine::parseBool, "False", "True or False");
}

std::string DataManager::GetAccountString(std::string_view key) const {
    // This parser accepts every text, so only a missing item leads to the default; a stored empty
    // string is returned as it is.
    return ReadAccount<std::string>(
        *this, key, [](std::string_view text) { return std::optional<std::string>(text); }, "",
        "text");
}

std::string DataManager::GetSavePath(const std::string& fileName) {
    // Saves create the folders they need, so looking a path up creates nothing.
    return engine::AppPaths::dataFolderPath() + "/Save/" + fileName;
}
