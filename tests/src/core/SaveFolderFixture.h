// A data folder for tests of the save files: accounts encoded with a chosen money and key, the
// loading scene's account set-up, and a picture of the save folder to compare before and after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "core/DataManagerLoader.h"
#include "core/SaveFile.h"
#include "core/SaveKey.h"
#include "support/FixedClock.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"

namespace savetest {

namespace fs = std::filesystem;
using DataItemPtr = DataManager::DataItemPtr;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The loading scene's account set-up: a loader carrying the default-account converter.
inline DataManager* Launch(Scenario& s) {
    engine::GameObject* loader = s.object("DataManagerLoader");
    loader->setActive(false);  // so the loader is created with its list in place
    auto* account = loader->addComponent<AccountConfig>();
    loader->addComponent<DataManagerLoader>()->mCSVConverterList.push_back(account);
    loader->setActive(true);
    return DataManager::mInstance;
}

// The value at a key, or a marker that fails the comparison when the item is missing.
inline std::string ValueAt(const DataManager& store, std::string_view key) {
    DataItemPtr item = store.getDataItemDeep(key);
    return item ? item->mValue : "(missing)";
}

// The store holds an "Account" group with the fourteen children of the default account.
inline void ExpectCompleteAccount(const DataManager& store) {
    DataItemPtr account = store.getDataItemDeep("Account");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->mItemList.size(), 14u);
}

class SaveFolderTest : public ::testing::Test {
  protected:
    ~SaveFolderTest() override { SaveKey::use(std::string(SaveKey::kDefault)); }

    fs::path save(const std::string& name = "Account.dat") const { return folder_ / "Save" / name; }

    // The bytes of a save file holding a default account with this money and level.
    std::string AccountBytes(int money, int level = 0,
                             const std::string& key = SaveKey::value()) const {
        DataItemPtr account;
        {
            Scenario maker;  // the identifier draws on a world's random source
            account = AccountConfig::CreateDefaultAccount();
        }
        DataManager::AddDataInList(account->mItemList, "Money", std::to_string(money), "");
        DataManager::AddDataInList(account->mItemList, "GameLevel", std::to_string(level), "");
        return SaveFile(key).encode(*account);
    }

    // Every entry of the save folder: regular files by their bytes, anything else by its kind.
    std::map<std::string, std::string> Picture() const {
        std::map<std::string, std::string> entries;
        if (!fs::exists(folder_ / "Save")) return entries;
        for (const auto& entry : fs::directory_iterator(folder_ / "Save")) {
            const fs::file_status status = entry.symlink_status();
            const std::string name = entry.path().filename().string();
            if (fs::is_symlink(status)) {
                entries[name] = "link to " + fs::read_symlink(entry.path()).string();
            } else if (fs::is_regular_file(status)) {
                entries[name] = ReadBytes(entry.path());
            } else {
                entries[name] = "(not a file)";
            }
        }
        return entries;
    }

    FixedClock clock_{2024, 3, 5, 9, 15, 7};
    TempDataFolder data_{"save"};
    fs::path folder_ = data_.path();
};

}  // namespace savetest
