// AccountConfig: the default account. At start-up it loads the save file (or the copy of it
// that recovery finds) and builds and saves the default account when there is none. It holds
// the table of default values that the typed account readers fall back to.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/CSVConverter.h"
#include "core/DataManager.h"

class AccountConfig : public CSVConverter {
  public:
    // One value of the default account. mKey is below "Account" and may be dotted
    // ("Vehicle.The Beetle"); mMake, when set, makes the value at creation instead of mValue.
    struct AccountDefault {
        std::string_view mKey;
        std::string_view mValue;
        std::string_view mInfo;
        std::string (*mMake)() = nullptr;
    };

    // In the order the default account holds them.
    static std::span<const AccountDefault> DefaultTable();
    // The fixed default of a full key ("Account.Money" gives "0"); none for keys without one.
    static std::optional<std::string> DefaultValue(std::string_view key);
    // A fresh "Account" group with every value of the table.
    static DataManager::DataItemPtr CreateDefaultAccount();

    void OnLoadedConverter() override;

  private:
    static void AddDefaultAccount(DataManager& store);
};
