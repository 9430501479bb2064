// The default account and its start-up: create it on the first launch, then load the save.
#include "core/AccountConfig.h"

#include <array>

#include "core/SaveFile.h"
#include "core/StringManager.h"
#include "engine/core/Log.h"

namespace {

// The identifier is made before the creation time, so the two date texts may differ by a second.
constexpr std::array<AccountConfig::AccountDefault, 14> kDefaults{{
    {"ID", "", "", &StringManager::getAccountID},
    {"CreateTime", "", "", &StringManager::getDateString},
    {"LaunchCount", "1", ""},
    {"Money", "0", ""},
    {"Car", "1", ""},
    {"Lower", "0", ""},
    {"MaxDistance", "0", ""},
    {"BGMOn", "True", ""},
    {"AudioOn", "True", ""},
    {"VibrateOn", "True", ""},
    {"CurrentVehicle", "The Beetle", ""},
    {"BlockType", "0", " "},
    {"GameLevel", "0", " "},
    {"Vehicle.The Beetle", "1", ""},
}};

}  // namespace

std::span<const AccountConfig::AccountDefault> AccountConfig::DefaultTable() {
    return kDefaults;
}

std::optional<std::string> AccountConfig::DefaultValue(std::string_view key) {
    const std::string prefix = std::string(SaveFile::kAccountKey) + ".";
    if (!key.starts_with(prefix)) return std::nullopt;
    key.remove_prefix(prefix.size());
    for (const AccountDefault& row : kDefaults) {
        if (row.mKey == key && !row.mMake) return std::string(row.mValue);
    }
    return std::nullopt;
}

DataManager::DataItemPtr AccountConfig::CreateDefaultAccount() {
    auto account =
        std::make_shared<DataManager::DataItem>(std::string(SaveFile::kAccountKey), "", "");
    account->mIsDataGroup = true;
    for (const AccountDefault& row : kDefaults) {
        DataManager::AddDataInList(account->mItemList, row.mKey,
                                   row.mMake ? row.mMake() : std::string(row.mValue),
                                   std::string(row.mInfo));
    }
    return account;
}

void AccountConfig::OnLoadedConverter() {
    DataManager* store = DataManager::mInstance;
    if (!store) {
        engine::Log::warning("AccountConfig: no DataManager, the account is not loaded");
        return;
    }
    // The load looks at every copy of the save before a new account is made, so that a
    // missing save next to a good backup is not taken for a first launch.
    store->LoadDataItem(SaveFile::kAccountKey, std::string(SaveFile::kAccountFileName));
    if (!store->getDataItemDeep(SaveFile::kAccountKey)) AddDefaultAccount(*store);
}

void AccountConfig::AddDefaultAccount(DataManager& store) {
    store.AddDataItem(CreateDefaultAccount(), store.mData);
    // A read-only store keeps the account in memory only: the files on disk stay as they are.
    if (store.ReadOnlyReason().empty()) {
        store.SaveDataItem(SaveFile::kAccountKey, std::string(SaveFile::kAccountFileName));
    }
}
