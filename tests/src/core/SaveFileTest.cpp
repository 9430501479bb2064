// The save file format in memory: round trips, what a reader accepts, why it refuses, and the
// save key setting.
#include <gtest/gtest.h>

#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "core/SaveFile.h"
#include "core/SaveKey.h"
#include "engine/core/Log.h"
#include "support/Scenario.h"

using namespace std::string_literals;

namespace {

std::string Bom() {
    return std::string(SaveFile::kByteOrderMark);
}

// Cipher bytes behind a Base64 text with "=" padding.
std::size_t CipherLength(const std::string& base64) {
    // For "QUI=" the last other character is at index 2, so the padding is 4 - 2 - 1 = 1 and the
    // length 4 / 4 * 3 - 1 = 2 bytes.
    std::size_t padding = base64.size() - base64.find_last_not_of('=') - 1;
    return base64.size() / 4 * 3 - padding;
}

}  // namespace

TEST(SaveFile, EncryptionRoundTripsAnyTextInWholeCipherBlocks) {
    Scenario s;
    auto* store = s.object("store")->addComponent<DataManager>();
    // The lengths sit around the block size of eight: nothing, a single byte, exactly one block
    // and many blocks. The text with accents, Chinese and an emoji checks that bytes above ASCII
    // come back unchanged.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "12345678",
                                            "{\"mKey\": \"Account\"}",
                                            "Zoë fährt 中文 車 🚗",
                                            std::string(1000, 'x')};
    for (const std::string& original : texts) {
        SCOPED_TRACE(original.substr(0, 20));
        // Both calls rewrite their argument in place, so a copy is needed to compare with
        // afterwards.
        std::string text = original;
        store->ArchiveEncryption(text);
        EXPECT_NE(text, original);
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(text.size() % 4, 0u);
        const std::size_t cipher = CipherLength(text);
        EXPECT_GE(cipher, 8u);
        EXPECT_EQ(cipher % 8, 0u);
        // Padding is added even when the text already fills its blocks: 8 bytes become (8 / 8 + 1)
        // * 8 = 16, and empty text becomes 8. The length is counted in UTF-8 bytes, not in
        // characters.
        EXPECT_EQ(cipher, (original.size() / 8 + 1) * 8);  // PKCS#7 always pads

        ASSERT_TRUE(store->ArchiveDecryption(text));
        EXPECT_EQ(text, original);
    }
}

TEST(SaveFile, DecryptionOfForeignTextFailsAndLeavesItAlone) {
    Scenario s;
    auto* store = s.object("store")->addComponent<DataManager>();
    std::string text = "not cipher text";
    EXPECT_FALSE(store->ArchiveDecryption(text));
    // On failure the argument is left as it was, so a caller can still use or report the text it
    // read.
    EXPECT_EQ(text, "not cipher text");
}

TEST(SaveFile, AnItemSurvivesEncodeAndDecodeWithOrWithoutByteOrderMark) {
    Scenario s;  // the default account draws its identifier from the world's random source
    DataManager::DataItemPtr account = AccountConfig::CreateDefaultAccount();
    // Puts characters outside ASCII into both a key and a note, one level down, so the round trip
    // also covers nested items.
    DataManager::AddDataInList(account->mItemList, "Vehicle.Café Racer", "1", "née");
    const SaveFile file;
    const std::string bytes = file.encode(*account);
    ASSERT_TRUE(bytes.starts_with(Bom()));

    for (const std::string& variant : {bytes, bytes.substr(Bom().size())}) {
        std::string error;
        DataManager::DataItemPtr back = file.decode(variant, &error);
        ASSERT_TRUE(back) << error;
        // Comparing the JSON checks the whole tree at once, including the order of the children.
        EXPECT_EQ(SaveFile::toJson(*back), SaveFile::toJson(*account));
    }
}

TEST(SaveFile, ReaderAcceptsAnyWhitespaceUnknownMembersAndMissingMembers) {
    const SaveFile file;
    // The child list comes before the key that identifies the account, so the reader must not
    // depend on the order of members. Unknown members are ignored whether they hold text or an
    // array.
    const std::string json =
        "\t{ \"mItemList\":[{\"mKey\":\"Money\",\"mValue\":\"42\",\"colour\":\"red\"},\r\n"
        "{\"mKey\":\"Vehicle\",\"mIsDataGroup\":true,\"mItemList\":[{\"mKey\":\"The Beetle\","
        "\"mValue\":\"1\"}]}],\n\"mKey\" :\"Account\", \"mIsDataGroup\": true, \"extra\": [1, "
        "2]}\n";
    std::string error;
    DataManager::DataItemPtr account = file.decode(Bom() + file.encrypt(json), &error);
    ASSERT_TRUE(account) << error;
    EXPECT_TRUE(account->mIsDataGroup);
    // Members that the JSON leaves out become empty text, a false flag or an empty list, and are
    // no reason to refuse the item.
    EXPECT_EQ(account->mValue, "");
    EXPECT_EQ(account->mInfo, "");
    ASSERT_EQ(account->mItemList.size(), 2u);
    const DataManager::DataItem& money = *account->mItemList[0];
    EXPECT_EQ(money.mKey, "Money");
    EXPECT_EQ(money.mValue, "42");
    EXPECT_FALSE(money.mIsDataGroup);
    EXPECT_TRUE(money.mItemList.empty());
    const DataManager::DataItem& vehicle = *account->mItemList[1];
    ASSERT_EQ(vehicle.mItemList.size(), 1u);
    EXPECT_EQ(vehicle.mItemList[0]->mKey, "The Beetle");
    EXPECT_EQ(vehicle.mItemList[0]->mValue, "1");
}

TEST(SaveFile, UnreadableBytesAreRefusedWithTheirReason) {
    const SaveFile file;
    const SaveFile otherKey("Kq3Zp9Lw");
    // Builds 100 items nested inside the account's list. The brackets are closed properly, so the
    // text is valid JSON and only its depth can be the reason for refusal.
    std::string deep = "{\"mKey\":\"Account\",\"mItemList\":[";
    for (int i = 0; i < 100; ++i)
        deep += "{\"mItemList\":[";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    deep += "]}";

    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;  // the start of the reason
    };
    // The bytes pass through Base64, decryption, JSON and the account check in that order, and the
    // reason names the first stage that fails. The s suffix on the garbage entry matters: it
    // starts with a zero byte, and a plain literal would become an empty string and so test
    // another case.
    const std::vector<Case> cases = {
        {"garbage", "\x00\x9f\x37 garbage!"s, "not Base64"},
        {"Base64 without its padding", Bom() + "QUI", "not Base64"},
        {"Base64 of three bytes", Bom() + "QUJD", "cannot decrypt (wrong key or damaged)"},
        {"Base64 of a partial block", Bom() + "QUJDREVG", "cannot decrypt (wrong key or damaged)"},
        {"empty file", "", "cannot decrypt (wrong key or damaged)"},
        {"cipher of another key", Bom() + otherKey.encrypt("{\"mKey\":\"Account\"}"),
         "cannot decrypt (wrong key or damaged)"},
        {"cipher of plain text", Bom() + file.encrypt("Money=100"), "not JSON: "},
        {"truncated JSON", Bom() + file.encrypt("{\"mKey\":\"Account\","), "not JSON: "},
        {"JSON array", Bom() + file.encrypt("[1, 2]"), "not an account item"},
        {"another item", Bom() + file.encrypt("{\"mKey\":\"Garage\"}"), "not an account item"},
        {"no key", Bom() + file.encrypt("{\"mValue\":\"1\"}"), "not an account item"},
        {"key of wrong type", Bom() + file.encrypt("{\"mKey\":7}"), "not an account item"},
        {"child of wrong type", Bom() + file.encrypt("{\"mKey\":\"Account\",\"mItemList\":[3]}"),
         "not an account item"},
        {"absurdly deep tree", Bom() + file.encrypt(deep), "not an account item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(file.decode(c.bytes, &error));
        // Only the beginning is compared, because "not JSON: " is followed by details that depend
        // on the text.
        EXPECT_TRUE(error.starts_with(c.reason)) << error;
    }
}

TEST(SaveKey, SettingFallsBackToTheDefaultWithoutLoggingTheRejectedText) {
    EXPECT_TRUE(SaveKey::isUsable(SaveKey::kDefault));
    struct Case {
        const char* text;
        std::string key;
    };
    const std::string fallback(SaveKey::kDefault);
    // A usable key has exactly eight ASCII bytes. "short" has five and "ninechars" nine, and the
    // accented one reaches eight only because its é takes two bytes.
    const std::vector<Case> cases = {
        {nullptr, fallback},
        {"Zr5mQ2xT", "Zr5mQ2xT"},
        {"short", fallback},
        {"ninechars", fallback},
        {"Zr5\xc3\xa9Q2x", fallback},                    // 8 bytes, one of them not ASCII
        {"\x01\x01\x01\x01\x01\x01\x01\x01", fallback},  // a weak DES key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        engine::LogCapture log;
        EXPECT_EQ(SaveKey::resolve(c.text), c.key);
        // An unset key also yields the default but is not a rejection, so it must not produce a
        // log line.
        const bool rejected = c.text && c.key == fallback;
        EXPECT_EQ(log.lines().size(), rejected ? 1u : 0u);
        if (rejected) {
            // The one log line reports the rejection without repeating the text, since a mistyped
            // key may still be close to the real one.
            EXPECT_EQ(log.count(c.text), 0);
        }
    }
}
