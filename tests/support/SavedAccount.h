// Reading back what a test's game saved: a value of the account as a save file on disk holds
// it, read afresh from the file.
#pragma once

#include <algorithm>
#include <string>

#include "core/DataManager.h"

// The value at a dotted path below "Account" ("Money", "Vehicle.Street Fox") in a file of the
// save folder; "<missing>" when the file does not read or holds no such item.
inline std::string SavedAccountValue(const std::string& path,
                                     const std::string& file = "Account.dat") {
    DataManager::DataItemPtr item =
        DataManager::mInstance->LoadDataItemFullPath("Account", DataManager::GetSavePath(file));
    std::size_t from = 0;
    while (item && from <= path.size()) {
        const std::size_t dot = std::min(path.find('.', from), path.size());
        item = DataManager::GetDataItemInList(path.substr(from, dot - from), item.get());
        from = dot + 1;
    }
    return item ? item->mValue : "<missing>";
}
