// DataManager: the account store. It holds the tree of string-valued items, answers and updates
// dotted keys such as "Account.Money", and writes items to encrypted files under the data
// folder's "Save" folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class DataManager : public engine::Component {
  public:
    // One node of the tree. Children are shared pointers so that a merged item stays the very
    // object the caller handed in, and looked-up items stay valid while siblings are added.
    struct DataItem {
        DataItem() = default;
        DataItem(std::string key, std::string value, std::string info)
            : mKey(std::move(key)), mValue(std::move(value)), mInfo(std::move(info)) {}

        std::string mKey;
        bool mIsDataGroup = false;
        std::string mValue;
        std::string mInfo;
        std::vector<std::shared_ptr<DataItem>> mItemList;
    };
    using DataItemPtr = std::shared_ptr<DataItem>;
    using DataItemList = std::vector<DataItemPtr>;

    static DataManager* mInstance;

    DataItemList mData;
    // Saves flush to disk before returning; only benchmarks turn this off.
    bool mSyncSaves = true;

    DataManager();
    ~DataManager() override;

    DataItemPtr getDataItemDeep(std::string_view key) const;
    void AddData(std::string_view key, const std::string& value, const std::string& info);
    // A save that cannot be written leaves the file as it was, logs why and keeps the reason
    // in LastSaveError.
    void SaveDataItem(std::string_view key, const std::string& fileName) const;
    // A missing or unreadable file is replaced by the first of its other copies that reads
    // (SaveFolder::choose), with every copy that fails kept; see the source for the whole
    // recovery. The tree gets nothing when no copy reads.
    void LoadDataItem(std::string_view key, const std::string& fileName);
    void AddDataItem(DataItemPtr item, DataItemList& list);
    DataItemPtr getDataItem(std::string_view key, const DataItemList* list) const;
    DataItemPtr getDataItemInList(std::string_view key, const DataItem* parent) const;
    static DataItemPtr GetDataItemInList(std::string_view key, const DataItem* parent);
    void DeleteDataItem(const DataItem* item, DataItem* parent);
    void SaveDataItem(const DataItem& item, const std::string& fullPath) const;
    // Null when the file cannot be read or decoded, with the reason in *error when given.
    DataItemPtr LoadDataItemFullPath(std::string_view key, const std::string& fullPath,
                                     std::string* error = nullptr) const;
    bool IsFileExist(const std::string& fileName) const;
    void ArchiveEncryption(std::string& text) const;
    // Returns false, leaving the text as it was, when it is not cipher text of our key.
    bool ArchiveDecryption(std::string& text) const;

    // Empty after a save that was written; otherwise why the last save was not.
    const std::string& LastSaveError() const { return lastSaveError_; }
    // Set when a load found a save it could not read for a reason that may pass (permissions,
    // I/O errors) or could not keep a failed copy: the files are left as they are, and this
    // store writes nothing for the rest of the run, so the game must not start.
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }

    // Typed readers of account values ("Account.Money"). A missing or unparsable value gives
    // the default account's value for that key (0, false or "" for keys it has no default for)
    // and logs one line. Ownership of a vehicle is the presence of its item, not a reader.
    int GetAccountInt(std::string_view key) const;
    float GetAccountFloat(std::string_view key) const;
    bool GetAccountBool(std::string_view key) const;
    std::string GetAccountString(std::string_view key) const;

    // Sets or creates the item at the dotted key below the list, creating missing groups.
    static void AddDataInList(DataItemList& list, std::string_view key, const std::string& value,
                              const std::string& info);
    // The data folder + "/Save/" + fileName.
    static std::string GetSavePath(const std::string& fileName);

  private:
    void LoadWithRecovery(const std::string& path);
    void RefuseWrites(std::string reason);
    bool WriteFile(const std::string& path, const std::string& bytes, bool keepBackup) const;

    mutable std::string lastSaveError_;
    std::string readOnlyReason_;
};
