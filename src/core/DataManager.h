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
    void SaveDataItem(std::string_view key, const std::string& fileName) const;
    // An unreadable file is moved aside and replaced by its backup when that reads; see the
    // source for the whole recovery.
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
    void RecoverUnreadableFile(const std::string& path, const std::string& reason);
};
