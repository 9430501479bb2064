// SaveFile: the format of the account save file, between an item and the file's bytes. Inside
// out: the item as JSON (members in field order, four-space indent), its UTF-8 bytes, DES-CBC
// with PKCS#7 padding (key and IV both the save key), Base64, and a UTF-8 byte-order mark in front.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/DataManager.h"
#include "core/SaveKey.h"

class SaveFile {
  public:
    using DataItem = DataManager::DataItem;
    using DataItemPtr = DataManager::DataItemPtr;

    static constexpr std::string_view kAccountKey = "Account";
    static constexpr std::string_view kAccountFileName = "Account.dat";
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // The key must pass SaveKey::isUsable; std::invalid_argument otherwise.
    explicit SaveFile(std::string key = SaveKey::value());

    std::string encode(const DataItem& item) const;
    // The account item in the bytes, or null with the reason in *error. The byte-order mark is
    // optional, the JSON may use any whitespace, unknown members are ignored and missing ones
    // keep their defaults. Reasons: "not Base64", "cannot decrypt (wrong key or damaged)", "not
    // JSON: ...", "not an account item".
    DataItemPtr decode(std::string_view bytes, std::string* error = nullptr) const;
    // decode of a file's bytes; "cannot read: ..." when the file cannot be read.
    DataItemPtr load(const std::string& path, std::string* error = nullptr) const;

    // Text to Base64 cipher text and back; decrypt fails with the first two reasons of decode.
    std::string encrypt(std::string_view plain) const;
    std::optional<std::string> decrypt(std::string_view base64, std::string* error = nullptr) const;

    // The item as the file holds it before encryption.
    static std::string toJson(const DataItem& item);

  private:
    std::string key_;
};
