// The account store: dotted lookups and updates, merges, saves and loads with recovery.
#include "core/DataManager.h"

#include <optional>

#include "core/AccountConfig.h"
#include "core/SaveFile.h"
#include "core/StringManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/TextParse.h"

// Keeps account values as a tree of string items and moves items between that tree and save files.
// A dotted key is cut into segments and walked down from mData one level at a time, the first
// match on a level winning. The typed readers parse what that walk finds and otherwise fall back
// to a default. Saving encodes an item through SaveFile and hands it to an atomic write; loading
// decodes a file and merges the item into mData, or enters recovery when decoding fails.
DataManager* DataManager::mInstance = nullptr;

namespace {

using DataItem = DataManager::DataItem;
using DataItemPtr = DataManager::DataItemPtr;
using DataItemList = DataManager::DataItemList;

// Every "." splits, so "a..b" has an empty middle segment.
std::vector<std::string_view> SplitKey(std::string_view key) {
    // The segments are views into key, so they are valid only while the caller's text lives.
    std::vector<std::string_view> segments;
    std::size_t begin = 0;
    for (std::size_t dot = key.find('.'); dot != std::string_view::npos;
         dot = key.find('.', begin)) {
        segments.push_back(key.substr(begin, dot - begin));
        begin = dot + 1;
    }
    // The rest is added even when it is empty, so there is at least one segment and callers may
    // use back() unchecked. "Account." gives "Account" and "".
    segments.push_back(key.substr(begin));
    return segments;
}

DataItemPtr FindFirst(const DataItemList& list, std::string_view key) {
    // Each pointer is dereferenced unchecked, so a list must not hold null items. When keys
    // repeat, the earliest item hides the later ones.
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
    // Reached both when the item is absent and when its text does not parse. The tree is not
    // corrected, so reading the same bad value again logs again.
    const std::string fallback =
        AccountConfig::DefaultValue(key).value_or(std::string(typeDefault));
    const std::string problem = item ? " = \"" + item->mValue + "\" is not " + std::string(kind)
                                     : std::string(" is missing");
    engine::Log::warning("account value " + std::string(key) + problem + "; using \"" + fallback +
                         "\"");
    // The fallback goes through the same parser as a stored value; if even that text does not
    // parse, the result is T{}, such as 0 or false.
    return parse(fallback).value_or(T{});
}

}  // namespace

DataManager::DataManager() {
    // The store constructed last becomes the current one.
    mInstance = this;
}

DataManager::~DataManager() {
    // The check keeps the destruction of an older store from clearing the pointer to a newer one.
    if (mInstance == this) mInstance = nullptr;
}

DataItemPtr DataManager::getDataItemDeep(std::string_view key) const {
    const DataItemList* list = &mData;
    const std::vector<std::string_view> segments = SplitKey(key);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        DataItemPtr found = FindFirst(*list, segments[i]);
        // A miss at any level gives null. For "Account.Money" the first pass finds "Account" and
        // steps into its children, and the second returns "Money" because it is the last segment.
        if (!found || i + 1 == segments.size()) return found;
        // The raw pointer outlives found, but the tree still owns the item and therefore its child
        // list.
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
    // Stops one short of the end: for "A.B.C" this finds or creates A and B, and C is left to the
    // code below.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        DataItemPtr group = FindFirst(*current, segments[i]);
        if (!group) {
            group = std::make_shared<DataItem>(std::string(segments[i]), "", "");
            // The group flag matters later: AddDataItem merges children only from items that carry
            // it.
            group->mIsDataGroup = true;
            current->push_back(group);
        }
        current = &group->mItemList;
    }
    // An existing item is updated in place, so pointers to it remain valid and its children and
    // group flag are untouched.
    if (DataItemPtr leaf = FindFirst(*current, segments.back())) {
        leaf->mValue = value;
        leaf->mInfo = info;
    } else {
        current->push_back(std::make_shared<DataItem>(std::string(segments.back()), value, info));
    }
}

void DataManager::SaveDataItem(std::string_view key, const std::string& fileName) const {
    // A key that is not in the tree writes nothing and logs nothing.
    if (DataItemPtr item = getDataItemDeep(key)) SaveDataItem(*item, GetSavePath(fileName));
}

void DataManager::SaveDataItem(const DataItem& item, const std::string& fullPath) const {
    engine::AtomicWriteOptions options;
    options.sync = mSyncSaves;
    options.backupPath = fullPath + ".bak";
    std::string error;
    // A failed write is only logged; the caller gets no result to test.
    if (!engine::FileIO::writeAtomic(fullPath, SaveFile().encode(item), options, &error)) {
        engine::Log::error("cannot save " + fullPath + ": " + error);
    }
}

void DataManager::LoadDataItem(std::string_view key, const std::string& fileName) {
    const std::string path = GetSavePath(fileName);
    // A save that does not exist yet is no error: the tree stays as it is and recovery is not
    // started.
    if (!engine::FileIO::exists(path)) return;
    std::string error;
    if (DataItemPtr item = LoadDataItemFullPath(key, path, &error)) {
        AddDataItem(std::move(item), mData);
    } else {
        RecoverUnreadableFile(path, error);
    }
}

// The unreadable file is kept beside the save under a "damaged-<date>" name, never overwritten.
// The backup that every save leaves takes its place when it reads; otherwise the tree gets
// nothing and the caller builds what it needs (AccountConfig makes a new account).
void DataManager::RecoverUnreadableFile(const std::string& path, const std::string& reason) {
    const std::string suffix = "damaged-" + StringManager::getDateString();
    // The move comes before the restore because the restore writes to this same path.
    const std::string aside = engine::FileIO::moveAside(path, suffix);
    std::string line = "unreadable save file " + path + " (" + reason + "); " +
                       (aside.empty() ? "could not move it aside" : "moved it to " + aside);
    const std::string backup = path + ".bak";
    if (!engine::FileIO::exists(backup)) {
        line += "; no backup to restore";
    } else {
        std::string backupError;
        if (DataItemPtr item = LoadDataItemFullPath("", backup, &backupError)) {
            // The pointer is copied, not moved, because the item is still needed for the save on
            // the next line. That save writes the item as loaded from the backup, not the merged
            // tree.
            AddDataItem(item, mData);
            SaveDataItem(*item, path);
            line += "; restored the backup " + backup;
        } else {
            const std::string backupAside = engine::FileIO::moveAside(backup, suffix);
            line += "; the backup is unreadable too (" + backupError + ")" +
                    (backupAside.empty() ? "" : ", moved it to " + backupAside);
        }
    }
    engine::Log::error(line);
}

void DataManager::AddDataItem(DataItemPtr item, DataItemList& list) {
    if (!item) return;
    DataItemPtr found = FindFirst(list, item->mKey);
    if (!found) {
        // A key that is new at this level is adopted with its whole subtree; the tree then shares
        // those objects with whoever else holds them.
        list.push_back(std::move(item));
        return;
    }
    // Merging overwrites and adds but removes nothing. Merging Account{Money=9} as a group into
    // Account{Money=5, Gold=1} leaves Money=9 and Gold=1. The existing node object is kept, so
    // pointers to it see the new values.
    found->mValue = item->mValue;
    found->mInfo = item->mInfo;
    if (item->mIsDataGroup) {
        found->mIsDataGroup = true;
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
        // Matches by address, not by key, and only among direct children, so an equal item
        // elsewhere is left alone. The erase frees the item if the tree held its last shared
        // pointer.
        if (it->get() == item) {
            children.erase(it);
            return;
        }
    }
}

// The key argument is unused: the key stored in the file decides where a loaded item is merged.
DataItemPtr DataManager::LoadDataItemFullPath(std::string_view, const std::string& fullPath,
                                              std::string* error) const {
    return SaveFile().load(fullPath, error);
}

bool DataManager::IsFileExist(const std::string& fileName) const {
    return engine::FileIO::exists(GetSavePath(fileName));
}

void DataManager::ArchiveEncryption(std::string& text) const {
    // Yields bare Base64 without the byte-order mark that encode puts in front of a save file.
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
    // This parser accepts any text, so the default is used only for a missing item; a stored empty
    // string is returned as it is.
    return ReadAccount<std::string>(
        *this, key, [](std::string_view text) { return std::optional<std::string>(text); }, "",
        "text");
}

std::string DataManager::GetSavePath(const std::string& fileName) {
    // Saves create the folders they need, so looking a path up creates nothing.
    return engine::AppPaths::dataFolderPath() + "/Save/" + fileName;
}
