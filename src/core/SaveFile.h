// SaveFile: the format of the account save file, between an item and the file's bytes. Inside
// out: the item as JSON (members in field order, four-space indent), its UTF-8 bytes, DES-CBC
// with PKCS#7 padding (key and IV both the save key), Base64, and a UTF-8 byte-order mark in front.
#pragma once

#include <cstddef>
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
    // An account is a few hundred bytes; far more is not a save, and is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // What one file on disk holds for this key.
    struct Reading {
        enum class Outcome {
            Read,        // item holds the account
            Missing,     // no file at the path
            Damaged,     // the file is there and is no save of this key: keep it, look elsewhere
            CannotRead,  // the system refused the read; it may pass and the file may be fine
        };
        Outcome outcome = Outcome::Missing;
        DataItemPtr item;
        std::string bytes;           // what was read, when anything was
        std::string reason;          // why it is not Read
        bool keyMayBeWrong = false;  // the bytes are cipher text that this key does not open

        bool read() const { return outcome == Outcome::Read; }
    };

    // The key must pass SaveKey::isUsable; std::invalid_argument otherwise.
    explicit SaveFile(std::string key = SaveKey::value());

    std::string encode(const DataItem& item) const;
    // The account item in the bytes, or null with the reason in *error. The byte-order mark is
    // optional, the JSON may use any whitespace, unknown members are ignored and missing ones
    // keep their defaults. Reasons: "not Base64", "cannot decrypt (wrong key or damaged)", "not
    // JSON: ...", "not an account item".
    // Never throws: an exception while decoding is one more reason ("cannot decode: ...").
    DataItemPtr decode(std::string_view bytes, std::string* error = nullptr) const;
    // The file at path, read within kMaxFileBytes from a regular file only, and decoded.
    // Never throws.
    Reading read(const std::string& path) const;
    // read's item; "cannot read: ..." or decode's reason in *error otherwise.
    DataItemPtr load(const std::string& path, std::string* error = nullptr) const;

    // Text to Base64 cipher text and back; decrypt fails with the first two reasons of decode.
    std::string encrypt(std::string_view plain) const;
    std::optional<std::string> decrypt(std::string_view base64, std::string* error = nullptr) const;

    // The item as the file holds it before encryption.
    static std::string toJson(const DataItem& item);

  private:
    std::string key_;
};
