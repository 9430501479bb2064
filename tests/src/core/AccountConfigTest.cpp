// The account on disk: the first launch and the file it writes, later launches, saves that
// cannot tear, and damaged save files.
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SaveFolderFixture.h"
#include "core/AccountConfig.h"
#include "core/DataManager.h"
#include "core/DataManagerLoader.h"
#include "core/SaveFile.h"
#include "core/SaveKey.h"
#include "core/StringManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "support/FixedClock.h"
#include "support/Scenario.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using DataItemPtr = DataManager::DataItemPtr;

using savetest::ExpectCompleteAccount;
using savetest::Launch;
using savetest::ReadBytes;
using savetest::ValueAt;
using savetest::WriteBytes;

namespace {

// The moment of the fixture's fixed clock as year, month, day, hour, minute and second, each part
// after the year padded to two digits: 5 March 2024, 09:15:07. Change the two together.
constexpr const char* kNow = "20240305091507";

// Nettle's CBC function passes the cipher context as an untyped pointer, while des_decrypt takes a
// des_ctx. This wrapper has the expected signature, which avoids calling through a cast function
// pointer.
void DecryptBlocks(const void* ctx, std::size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// The plain JSON of a save file, decoded here with Nettle alone so that a fault shared by the
// game's writer and reader cannot hide.
std::string DecryptSaveFile(const std::string& bytes) {
    // The three bytes are the UTF-8 byte order mark. They are not part of the Base64 text, so they
    // are cut off before decoding.
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    const std::string base64 = bytes.substr(3);
    // Nettle's decoder skips white space, so a file broken into lines would still decode. Checking
    // the alphabet here is what rules that out.
    EXPECT_EQ(base64.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(base64.size() % 4, 0u);

    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    // The macro gives an upper bound, because padding is only known after decoding. Twelve
    // characters reserve 9 bytes, but with one "=" at the end they yield 8; the resize below cuts
    // the string to the real length.
    std::string cipher(BASE64_DECODE_LENGTH(base64.size()), '\0');
    std::size_t length = cipher.size();
    EXPECT_TRUE(base64_decode_update(&decoder, &length, reinterpret_cast<uint8_t*>(cipher.data()),
                                     base64.size(), base64.data()));
    // Succeeds only if the input did not stop in the middle of a group or lack its padding.
    EXPECT_TRUE(base64_decode_final(&decoder));
    cipher.resize(length);
    // Padded DES output is at least one block and a whole number of 8-byte blocks. Leaving here
    // keeps the CBC call from getting a partial block and plain.back() from reading an empty
    // string.
    if (cipher.empty() || cipher.size() % 8 != 0) {
        ADD_FAILURE() << "cipher of " << cipher.size() << " bytes, not whole DES blocks";
        return "";
    }

    const std::string& key = SaveKey::value();
    des_ctx ctx;
    // Reads eight bytes of the key. Nettle returns 0 for a weak DES key, so the 1 also shows that
    // the key is not one of those.
    EXPECT_EQ(des_set_key(&ctx, reinterpret_cast<const uint8_t*>(key.data())), 1);
    // The save format uses the key as the initial vector too. It has to be a copy, since
    // cbc_decrypt overwrites the vector as it goes.
    std::string iv = key;
    std::string plain(cipher.size(), '\0');
    cbc_decrypt(&ctx, DecryptBlocks, DES_BLOCK_SIZE, reinterpret_cast<uint8_t*>(iv.data()),
                cipher.size(), reinterpret_cast<uint8_t*>(plain.data()),
                reinterpret_cast<const uint8_t*>(cipher.data()));
    // The last byte tells how many padding bytes were added, and each of them holds that same
    // number. A text of 13 bytes gets three bytes of value 3; one of 16 gets a whole block of
    // eight 8s. The unsigned cast keeps a damaged byte above 127 from turning negative.
    const std::size_t pad = static_cast<unsigned char>(plain.back());
    EXPECT_TRUE(pad >= 1 && pad <= 8);
    EXPECT_EQ(plain.substr(plain.size() - pad), std::string(pad, static_cast<char>(pad)));
    plain.resize(plain.size() - pad);
    return plain;
}

// Needs ordered_json, which keeps members as the file has them; the plain json type would sort
// them by name and hide a wrong order. The recursion ends at items whose list is empty.
void ExpectItemMembersInOrder(const nlohmann::ordered_json& item) {
    std::vector<std::string> members;
    for (const auto& [name, value] : item.items())
        members.push_back(name);
    EXPECT_EQ(members,
              (std::vector<std::string>{"mKey", "mIsDataGroup", "mValue", "mInfo", "mItemList"}));
    for (const auto& child : item["mItemList"])
        ExpectItemMembersInOrder(child);
}

// Gives each test its own data folder and a stopped clock. Worlds are made by the tests
// themselves, because several of them need more than one launch over the same folder.
class AccountOnDisk : public ::testing::Test {
  protected:
    FixedClock clock_{2024, 3, 5, 9, 15, 7};

    fs::path save(const std::string& name = "Account.dat") const { return folder_ / "Save" / name; }
    // The file as the game reads it.
    DataItemPtr decoded(const std::string& name = "Account.dat") const {
        return SaveFile().decode(ReadBytes(save(name)));
    }

    TempDataFolder data_{"account"};
    // Initialised from data_, so it must stay declared after it.
    fs::path folder_ = data_.path();
};

// A missing item becomes a text that no amount can equal, so the comparison fails with a readable
// message instead of following a null pointer.
std::string MoneyIn(const DataItemPtr& account) {
    DataItemPtr money = DataManager::GetDataItemInList("Money", account.get());
    return money ? money->mValue : "(no money item)";
}

}  // namespace

TEST_F(AccountOnDisk, FirstLaunchWritesTheDefaultAccountInTheSaveFormat) {
    // Shows that this really is a first launch: no save folder exists before the store starts.
    ASSERT_FALSE(fs::exists(folder_ / "Save"));
    Scenario s;
    DataManager* store = Launch(s);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(fs::exists(save()));

    const std::string json = DecryptSaveFile(ReadBytes(save()));
    EXPECT_TRUE(json.starts_with("{\n    \"mKey\": \"Account\",\n    \"mIsDataGroup\": true,"))
        << json.substr(0, 80);
    // Pins the nesting depth. The account's members are indented by 4 spaces, each child's brace
    // by 8 and the child's members by 12; the leading line break makes the count exact.
    EXPECT_NE(json.find("\n            \"mKey\": \"ID\","), std::string::npos);

    const auto account = nlohmann::ordered_json::parse(json);
    ExpectItemMembersInOrder(account);
    std::vector<std::string> keys;
    for (const auto& child : account["mItemList"])
        keys.push_back(child["mKey"]);
    // The order matters as much as the names, since the checks below reach the items by index: 3
    // is Money, 10 CurrentVehicle, 13 Vehicle.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ID", "CreateTime", "LaunchCount", "Money", "Car", "Lower",
                                        "MaxDistance", "BGMOn", "AudioOn", "VibrateOn",
                                        "CurrentVehicle", "BlockType", "GameLevel", "Vehicle"}));
    const auto& items = account["mItemList"];
    const std::string id = items[0]["mValue"];
    // Fourteen digits of the clock followed by sixteen random letters or digits.
    EXPECT_EQ(id.size(), 30u);
    EXPECT_TRUE(id.starts_with(kNow));
    EXPECT_EQ(
        id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        std::string::npos);
    EXPECT_EQ(items[1]["mValue"], kNow);
    EXPECT_EQ(items[3]["mValue"], "0");
    EXPECT_EQ(items[7]["mValue"], "True");
    EXPECT_EQ(items[10]["mValue"], "The Beetle");
    EXPECT_EQ(items[11]["mInfo"], " ");
    EXPECT_EQ(items[12]["mInfo"], " ");
    EXPECT_EQ(items[3]["mInfo"], "");
    EXPECT_EQ(items[3]["mItemList"], nlohmann::ordered_json::array());
    EXPECT_EQ(items[13]["mIsDataGroup"], true);
    // An assert, because the next lines read the first vehicle.
    ASSERT_EQ(items[13]["mItemList"].size(), 1u);
    EXPECT_EQ(items[13]["mItemList"][0]["mKey"], "The Beetle");
    EXPECT_EQ(items[13]["mItemList"][0]["mValue"], "1");

    // The store holds what the file holds.
    EXPECT_EQ(SaveFile::toJson(*store->getDataItemDeep("Account")), json);
    EXPECT_EQ(store->mData.size(), 1u);
}

// The identifier is the date text with a random tail. A length of zero or less gives an empty
// text, and two draws in a row must differ, so the random source has to move on between calls.
TEST_F(AccountOnDisk, RandomTextAndIdentifierUseTheRandomSourceAndTheClock) {
    Scenario s;
    EXPECT_EQ(StringManager::getRndomString(0), "");
    EXPECT_EQ(StringManager::getRndomString(-3), "");
    EXPECT_EQ(StringManager::getDateString(), kNow);
    const std::string id = StringManager::getAccountID();
    EXPECT_TRUE(id.starts_with(kNow));
    EXPECT_EQ(id.size(), 30u);
    EXPECT_NE(StringManager::getRndomString(16), StringManager::getRndomString(16));
}

// The first launch leaves a save with changed money and no Car item. The second loads it, loads it
// again, and then merges a richer file over a store that has changed meanwhile.
TEST_F(AccountOnDisk, LaterLaunchesTakeTheFileAsItIsAndMergeWithoutRemoving) {
    {
        // The inner scope ends the first world before the second launch; the assert after it
        // checks that the store's single instance went with it.
        Scenario s;
        DataManager* store = Launch(s);
        store->AddData("Account.Money", "500", "");
        store->DeleteDataItem(store->getDataItemDeep("Account.Car").get(),
                              store->getDataItemDeep("Account").get());
        store->SaveDataItem("Account", "Account.dat");
    }
    ASSERT_EQ(DataManager::mInstance, nullptr);

    Scenario s;
    DataManager* store = Launch(s);
    EXPECT_EQ(ValueAt(*store, "Account.Money"), "500");
    EXPECT_FALSE(store->getDataItemDeep("Account.Car"));  // an older file's gap stays a gap
    const std::string loaded = SaveFile::toJson(*store->getDataItemDeep("Account"));

    // Loading the same file over itself must change nothing: no duplicate items and no reordering.
    store->LoadDataItem("Account", "Account.dat");
    EXPECT_EQ(SaveFile::toJson(*store->getDataItemDeep("Account")), loaded);

    // An edited copy of the file, separate from the store. It still has Money at 500 and no Car.
    DataItemPtr richer = decoded();
    // The dotted key reaches into a group: the truck is added inside Vehicle, next to the default
    // car, which gives the two entries counted below.
    DataManager::AddDataInList(richer->mItemList, "Vehicle.Monster Truck", "1", "");
    DataManager::AddDataInList(richer->mItemList, "Trophies", "2", "");
    store->SaveDataItem(*richer, save("Other.dat").string());
    // Makes store and file disagree. After the merge the money is 500 again, so the file's value
    // wins for items that both have.
    store->AddData("Account.Money", "640", "");
    store->LoadDataItem("Account", "Other.dat");
    EXPECT_EQ(ValueAt(*store, "Account.Money"), "500");
    EXPECT_EQ(ValueAt(*store, "Account.Trophies"), "2");
    EXPECT_EQ(store->getDataItemDeep("Account.Vehicle")->mItemList.size(), 2u);
    EXPECT_EQ(store->getDataItemDeep("Account")->mItemList.size(), 14u);  // 13 kept, 1 added
}

TEST_F(AccountOnDisk, SavesNeverLeaveATornFileAndKeepThePreviousOneAsBackup) {
    {
        Scenario s;
        DataManager* store = Launch(s);
        // Two saves in a row: the second puts 20 in the save and moves the 10 of the first into
        // the backup.
        store->AddData("Account.Money", "10", "");
        store->SaveDataItem("Account", "Account.dat");
        store->AddData("Account.Money", "20", "");
        store->SaveDataItem("Account", "Account.dat");
        EXPECT_EQ(MoneyIn(decoded()), "20");
        EXPECT_EQ(MoneyIn(decoded("Account.dat.bak")), "10");

        // A save that cannot finish (here its backup cannot be put in place) leaves the last
        // good file as it was and says so.
        const std::string before = ReadBytes(save());
        fs::remove(save("Account.dat.bak"));
        // A directory that is not empty cannot be replaced by renaming a file onto it, which makes
        // the save fail at its backup step. The real backup has to be removed first, as a
        // directory cannot be created over a file.
        fs::create_directories(save("Account.dat.bak") / "in-the-way");
        store->AddData("Account.Money", "30", "");
        engine::LogCapture log;
        store->SaveDataItem("Account", "Account.dat");
        EXPECT_EQ(log.count("cannot save " + save().string()), 1);
        EXPECT_EQ(ReadBytes(save()), before);
        fs::remove_all(save("Account.dat.bak"));
    }

    // A process killed in the middle of a save leaves at most its temporary file beside the
    // save; the next launch reads the save as it was.
    const std::string saved = ReadBytes(save());
    // Half a save under a temporary name, as an interrupted write would leave it. The empty log
    // below shows that the next launch does not report it, and the money is 20 because the 30
    // never reached the disk.
    WriteBytes(save("Account.dat.tmp-4242-0"), saved.substr(0, saved.size() / 2));
    engine::LogCapture log;
    Scenario s;
    DataManager* store = Launch(s);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ValueAt(*store, "Account.Money"), "20");
}

// Runs four kinds of damage against three states of the backup, twelve launches in all. Each must
// end with one log line, the damaged bytes kept under another name, and a complete account both in
// the store and on disk.
TEST_F(AccountOnDisk, DamagedSaveIsSetAsideAndReplacedByItsBackupOrANewAccount) {
    const SaveFile file;
    DataItemPtr backupAccount;
    {
        Scenario maker;  // the account's identifier draws on a world's random source
        backupAccount = AccountConfig::CreateDefaultAccount();
    }
    // An amount that differs from the default 0, so the balance after a launch tells whether the
    // backup or a new account was used.
    DataManager::AddDataInList(backupAccount->mItemList, "Money", "777", "");
    const std::string goodBackup = file.encode(*backupAccount);

    struct Damage {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Each entry fails one stage later than the one before: Base64, decryption, JSON, and finally
    // the check that the root is an account.
    const std::vector<Damage> damages = {
        {"garbage", "\x89PNG\r\n\x1a\n not a save at all", "not Base64"},
        {"another key", SaveFile("Kq3Zp9Lw").encode(*backupAccount),
         "cannot decrypt (wrong key or damaged)"},
        {"not JSON", std::string(SaveFile::kByteOrderMark) + file.encrypt("Money=5"), "not JSON: "},
        {"not an account", file.encode(DataManager::DataItem("Garage", "", "")),
         "not an account item"},
    };
    enum class Backup { None, Good, Damaged };
    // The name of the set-aside file ends in the time, which is predictable here only because the
    // clock stands still.
    const std::string aside = save().string() + ".damaged-" + kNow;

    for (const Damage& damage : damages) {
        for (Backup backup : {Backup::None, Backup::Good, Backup::Damaged}) {
            SCOPED_TRACE(std::string(damage.name) + " / backup " +
                         std::to_string(static_cast<int>(backup)));
            // Also removes the files set aside in the previous round. Their names would be the
            // same again, and a leftover could pass for this round's result.
            fs::remove_all(folder_ / "Save");
            WriteBytes(save(), damage.bytes);
            if (backup == Backup::Good) WriteBytes(save("Account.dat.bak"), goodBackup);
            if (backup == Backup::Damaged) WriteBytes(save("Account.dat.bak"), damage.bytes);

            engine::LogCapture log;
            Scenario s;
            DataManager* store = Launch(s);

            // One line even when the backup is damaged as well, so the second failure must not add
            // a report of its own.
            ASSERT_EQ(log.lines().size(), 1u);
            const std::string& line = log.lines()[0];
            EXPECT_NE(line.find("unreadable save file " + save().string()), std::string::npos);
            EXPECT_NE(line.find(damage.reason), std::string::npos) << line;
            EXPECT_NE(line.find(aside), std::string::npos) << line;
            EXPECT_EQ(ReadBytes(aside), damage.bytes);  // set aside byte for byte

            ExpectCompleteAccount(*store);
            const std::string money = backup == Backup::Good ? "777" : "0";
            EXPECT_EQ(ValueAt(*store, "Account.Money"), money);
            ASSERT_TRUE(decoded());  // the next launch finds a good save
            EXPECT_EQ(MoneyIn(decoded()), money);
            // The damaged backup is kept too, under its own name with the same time.
            if (backup == Backup::Damaged) {
                EXPECT_EQ(ReadBytes(save(std::string("Account.dat.bak.damaged-") + kNow)),
                          damage.bytes);
            }
        }
    }
}
