// The save file format: JSON, DES-CBC with PKCS#7 padding, Base64 and the byte-order mark.
#include "core/SaveFile.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FileIO.h"

namespace {

using Json = nlohmann::ordered_json;
using DataItem = SaveFile::DataItem;
using DataItemPtr = SaveFile::DataItemPtr;

// read() compares a failed decode's reason with kCannotDecrypt and with the kNotJson prefix to set
// keyMayBeWrong, so these texts steer logic as well as informing people.
constexpr const char* kNotBase64 = "not Base64";
constexpr const char* kCannotDecrypt = "cannot decrypt (wrong key or damaged)";
constexpr const char* kNotAccount = "not an account item";
constexpr const char* kNotJson = "not JSON: ";

// The account is three levels deep; a far deeper tree is damage, and reading it must not
// exhaust the stack.
constexpr int kMaxDepth = 32;

// A const string or a view picks this read-only form; a modifiable std::string picks the writable
// one below, which the in-place cipher calls need.
const std::uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

std::uint8_t* Bytes(std::string& text) {
    return reinterpret_cast<std::uint8_t*>(text.data());
}

void Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

// des_set_key reads exactly eight bytes and reports a weak key through its result. The result can
// be dropped here because the constructor admits only keys that pass SaveKey::isUsable.
des_ctx KeySchedule(const std::string& key) {
    des_ctx ctx;
    des_set_key(&ctx, Bytes(key));
    return ctx;
}

// Nettle's CBC functions call the cipher through a pointer taking an untyped context, while
// des_encrypt wants a des_ctx, so this adapter restores the type.
void EncryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                   const std::uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DecryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst,
                   const std::uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Json is ordered_json, so the order of the assignments below is the member order in the file.
// Every child pointer must be non-null, since it is dereferenced unchecked.
Json ToJson(const DataItem& item) {
    Json children = Json::array();
    for (const DataItemPtr& child : item.mItemList)
        children.push_back(ToJson(*child));
    Json object = Json::object();
    object["mKey"] = item.mKey;
    object["mIsDataGroup"] = item.mIsDataGroup;
    object["mValue"] = item.mValue;
    object["mInfo"] = item.mInfo;
    object["mItemList"] = std::move(children);
    return object;
}

// Copies the member when present; false when it has the wrong type.
template <class T>
bool ReadMember(const Json& object, const char* name, T& field) {
    const auto it = object.find(name);
    if (it == object.end()) return true;
    // The type is tested before get, which would otherwise throw and turn the "not an account
    // item" reason into "cannot decode: ...".
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    field = it->template get<T>();
    return true;
}

// The root is depth 0, so depth 32 is still accepted and 33 refuses the whole tree. On false the
// item may be partly filled, and the caller must discard it.
bool FromJson(const Json& object, DataItem& item, int depth) {
    if (!object.is_object() || depth > kMaxDepth) return false;
    if (!ReadMember(object, "mKey", item.mKey) ||
        !ReadMember(object, "mIsDataGroup", item.mIsDataGroup) ||
        !ReadMember(object, "mValue", item.mValue) || !ReadMember(object, "mInfo", item.mInfo)) {
        return false;
    }
    const auto list = object.find("mItemList");
    if (list == object.end()) return true;
    if (!list->is_array()) return false;
    for (const Json& element : *list) {
        auto child = std::make_shared<DataItem>();
        if (!FromJson(element, *child, depth + 1)) return false;
        item.mItemList.push_back(std::move(child));
    }
    return true;
}

}  // namespace

// The check reads key_, not the parameter, which has already been moved from.
SaveFile::SaveFile(std::string key) : key_(std::move(key)) {
    if (!SaveKey::isUsable(key_)) throw std::invalid_argument("unusable save key");
}

// The mark goes on after encryption, so it is neither encrypted nor Base64; decode strips it first
// for that reason.
std::string SaveFile::encode(const DataItem& item) const {
    return std::string(kByteOrderMark) + encrypt(toJson(item));
}

DataItemPtr SaveFile::decode(std::string_view bytes, std::string* error) const {
    try {
        if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        std::optional<std::string> text = decrypt(bytes, error);
        if (!text) return nullptr;

        Json json;
        // Parsing has its own handler so that its failures carry the kNotJson prefix read() looks
        // for, rather than the general reason of the outer handler.
        try {
            json = Json::parse(*text);
        } catch (const Json::exception& e) {
            // A number beyond a double's range throws out_of_range, not parse_error.
            Fail(error, std::string(kNotJson) + e.what());
            return nullptr;
        }
        auto item = std::make_shared<DataItem>();
        if (!FromJson(json, *item, 0) || item->mKey != kAccountKey) {
            Fail(error, kNotAccount);
            return nullptr;
        }
        return item;
    } catch (const std::exception& e) {
        Fail(error, std::string("cannot decode: ") + e.what());
    } catch (...) {
        Fail(error, "cannot decode");
    }
    return nullptr;
}

SaveFile::Reading SaveFile::read(const std::string& path) const {
    using Outcome = Reading::Outcome;
    Reading reading;
    try {
        engine::ReadResult file = engine::FileIO::readFile(path, kMaxFileBytes);
        if (file.failure != engine::ReadFailure::None) {
            // The distinction matters to SaveFolder::choose: Missing and Damaged let it go on to
            // the backup, while CannotRead on the save or backup stops the search.
            reading.outcome = file.failure == engine::ReadFailure::Missing ? Outcome::Missing
                              : file.failure == engine::ReadFailure::CannotRead
                                  ? Outcome::CannotRead
                                  : Outcome::Damaged;
            reading.reason = "cannot read: " + file.error;
            return reading;
        }
        // The bytes are stored before decoding, so a damaged file's contents stay available in the
        // reading.
        reading.bytes = std::move(*file.bytes);
        reading.item = decode(reading.bytes, &reading.reason);
        reading.outcome = reading.item ? Outcome::Read : Outcome::Damaged;
        // Base64 of whole blocks that does not open is what a file of another key looks like;
        // now and then another key's padding happens to pass and the JSON is what fails.
        // An empty file (a save killed before it wrote) holds nothing of any key.
        std::string_view cipher = reading.bytes;
        if (cipher.starts_with(kByteOrderMark)) cipher.remove_prefix(kByteOrderMark.size());
        // decrypt gives kCannotDecrypt for empty input too, so the reason alone would wrongly
        // suggest another key.
        const bool holdsCipher = !cipher.empty();
        reading.keyMayBeWrong = holdsCipher && (reading.reason == kCannotDecrypt ||
                                                reading.reason.starts_with(kNotJson));
    } catch (const std::exception& e) {
        // Starting afresh drops any bytes or item gathered before the exception.
        reading = Reading{};
        reading.outcome = Outcome::Damaged;
        reading.reason = std::string("cannot read: ") + e.what();
    }
    return reading;
}

DataItemPtr SaveFile::load(const std::string& path, std::string* error) const {
    Reading reading = read(path);
    if (!reading.read()) Fail(error, std::move(reading.reason));
    return reading.item;
}

std::string SaveFile::encrypt(std::string_view plain) const {
    // PKCS#7: always 1 to 8 bytes, each holding the pad length.
    const std::size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    // For 13 bytes of text the pad is 8 - 5 = 3, making 16; for 16 bytes it is a full block of 8,
    // making 24. That extra block lets decrypt always find a pad to remove.
    std::string block(plain);
    block.append(pad, static_cast<char>(pad));

    const des_ctx ctx = KeySchedule(key_);
    // cbc_encrypt overwrites the IV as it chains blocks, so it gets a copy and key_ stays intact
    // for the next call.
    std::string iv = key_;
    cbc_encrypt(&ctx, EncryptBlocks, DES_BLOCK_SIZE, Bytes(iv), block.size(), Bytes(block),
                Bytes(block));

    // The raw encoder writes no terminator and fills exactly this length: 16 cipher bytes become
    // 24 characters.
    std::string base64(BASE64_ENCODE_RAW_LENGTH(block.size()), '\0');
    base64_encode_raw(base64.data(), block.size(), Bytes(block));
    return base64;
}

std::optional<std::string> SaveFile::decrypt(std::string_view base64, std::string* error) const {
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    // This size is an upper bound, 18 for 24 characters; the decoder puts the true count, 16 in
    // that case, in length, and the resize below trims to it.
    std::string cipher(BASE64_DECODE_LENGTH(base64.size()), '\0');
    std::size_t length = cipher.size();
    // The final call rejects text that stops partway through a Base64 group, which the update
    // alone accepts.
    if (!base64_decode_update(&decoder, &length, Bytes(cipher), base64.size(), base64.data()) ||
        !base64_decode_final(&decoder)) {
        Fail(error, kNotBase64);
        return std::nullopt;
    }
    cipher.resize(length);
    // CBC needs whole blocks, and the padding check below calls back(), which needs a non-empty
    // string.
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
        Fail(error, kCannotDecrypt);
        return std::nullopt;
    }

    const des_ctx ctx = KeySchedule(key_);
    std::string iv = key_;
    cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, Bytes(iv), cipher.size(), Bytes(cipher),
                Bytes(cipher));

    // A last byte of 3 requires the last three bytes all to be 3. At least one block is present
    // and pad is at most 8, so the subtraction cannot wrap.
    const auto pad = static_cast<unsigned char>(cipher.back());
    if (pad == 0 || pad > DES_BLOCK_SIZE ||
        cipher.find_first_not_of(static_cast<char>(pad), cipher.size() - pad) !=
            std::string::npos) {
        Fail(error, kCannotDecrypt);
        return std::nullopt;
    }
    cipher.resize(cipher.size() - pad);
    return cipher;
}

// The false argument leaves non-ASCII characters as UTF-8 instead of escaping them.
std::string SaveFile::toJson(const DataItem& item) {
    // Invalid UTF-8 in a value becomes U+FFFD rather than failing the save.
    return ToJson(item).dump(4, ' ', false, Json::error_handler_t::replace);
}
