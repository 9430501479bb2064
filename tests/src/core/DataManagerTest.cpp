// The account store in memory: its singleton and loader, dotted lookups, updates, merges,
// deletion and the typed readers of account values.
#include <gtest/gtest.h>

#include <functional>

#include "core/AccountConfig.h"
#include "core/CSVConverter.h"
#include "core/DataManager.h"
#include "core/DataManagerLoader.h"
#include "core/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/Scenario.h"

using DataItem = DataManager::DataItem;
using DataItemPtr = DataManager::DataItemPtr;

namespace {

// A store holding the default account, as after a first launch.
struct Store {
    // Has to stay above store: members are initialised in declaration order and the store is
    // created inside this scenario. For the same reason the scenario is destroyed last.
    Scenario s;
    DataManager* store = s.object("store")->addComponent<DataManager>();
    // The list is still empty, so the merge appends the default account as its first top-level
    // item.
    Store() { store->AddDataItem(AccountConfig::CreateDefaultAccount(), store->mData); }

    // Gives a null pointer for an unknown key. keysUnder uses the result unchecked, so it may only
    // be called with keys that exist.
    DataItemPtr at(std::string_view key) const { return store->getDataItemDeep(key); }
    std::vector<std::string> keysUnder(std::string_view key) const {
        std::vector<std::string> keys;
        for (const DataItemPtr& child : at(key)->mItemList)
            keys.push_back(child->mKey);
        return keys;
    }
};

// The order is part of the expectation: tests compare this list element by element to show that
// updates and merges do not move items.
const std::vector<std::string> kDefaultKeys = {
    "ID",    "CreateTime", "LaunchCount", "Money",          "Car",       "Lower",     "MaxDistance",
    "BGMOn", "AudioOn",    "VibrateOn",   "CurrentVehicle", "BlockType", "GameLevel", "Vehicle"};

// Notes at the moment of the call whether the store's slot is filled, which makes the order of
// store creation and converter runs visible in the journal.
class RecordingConverter : public CSVConverter {
  public:
    RecordingConverter(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnLoadedConverter() override {
        journal_.push_back(name_ + (DataManager::mInstance ? " with store" : " without store"));
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace

TEST(DataManager, InstanceSlotFollowsTheLiveStore) {
    Scenario s;
    EXPECT_EQ(DataManager::mInstance, nullptr);
    engine::GameObject* object = s.object("store");
    auto* store = object->addComponent<DataManager>();
    EXPECT_EQ(DataManager::mInstance, store);
    s.world.destroy(object);
    s.frames(1);
    EXPECT_EQ(DataManager::mInstance, nullptr);
}

TEST(DataManagerLoader, CreatesOneStoreThatOutlivesTheLoadingScene) {
    Scenario s;
    std::vector<std::string> journal;
    // The callback builds the scene anew on each load, so the second load below brings a second
    // loader with its own converters. It writes to the same journal, which must outlive the
    // scenes.
    s.world.scenes().registerScene("Scenes/LoadGame", [&](engine::Scene&) {
        engine::GameObject* loader = s.world.createObject("DataManagerLoader");
        auto* first = loader->addComponent<RecordingConverter>(journal, "first");
        auto* second = loader->addComponent<RecordingConverter>(journal, "second");
        // The scene's list order, not the order of the components, decides.
        loader->addComponent<DataManagerLoader>()->mCSVConverterList = {second, first};
    });
    s.world.scenes().registerScene("Scenes/MainUI", [](engine::Scene&) {});

    s.world.scenes().loadSceneAsync("Scenes/LoadGame");
    // Loading is asynchronous, so frames have to pass before the scene's objects can be examined.
    s.frames(2);
    ASSERT_NE(DataManager::mInstance, nullptr);
    DataManager* store = DataManager::mInstance;
    // Both entries say "with store": the loader has the store in place before it runs the first
    // converter.
    EXPECT_EQ(journal, (std::vector<std::string>{"second with store", "first with store"}));

    s.world.scenes().loadSceneAsync("Scenes/MainUI");
    s.frames(2);
    // The pointer comparison shows that it is the same store after the scene change, and the count
    // below rules out a second one beside it.
    EXPECT_EQ(DataManager::mInstance, store);
    EXPECT_EQ(s.world.findObjectsOfType<DataManager>().size(), 1u);

    // Loading the loading scene again meets the live store: its loader removes itself.
    journal.clear();
    s.world.scenes().loadSceneAsync("Scenes/LoadGame");
    s.frames(2);
    EXPECT_EQ(DataManager::mInstance, store);
    EXPECT_TRUE(journal.empty());
    // The scene that creates a loader has been loaded twice, yet one loader is left. The second
    // attempt added neither a journal entry nor another store.
    EXPECT_EQ(s.world.findObjectsOfType<DataManagerLoader>().size(), 1u);
    EXPECT_EQ(s.world.findObjectsOfType<DataManager>().size(), 1u);
}

TEST(DataManager, DottedLookupsMatchWholeCaseSensitiveSegments) {
    Store t;
    struct Case {
        std::string key;
        const char* value;  // null: no item
    };
    // Keys are cut at dots only, so "The Beetle" with its space is one segment. A doubled or
    // trailing dot makes an empty segment that matches no item, and "Account.Money.Coins" fails
    // because Money has no children.
    const std::vector<Case> cases = {
        {"Account.Money", "0"},
        {"Account.Vehicle.The Beetle", "1"},
        {"Account.Vehicle.Monster Truck", nullptr},
        {"account.Money", nullptr},
        {"Account.money", nullptr},
        {"Account..Money", nullptr},
        {"Account.Money.", nullptr},
        {"Garage.Money", nullptr},
        {"Account.Money.Coins", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        DataItemPtr item = t.at(c.key);
        // The branch is needed because comparing a string with a null character pointer is
        // undefined.
        if (c.value) {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->mValue, c.value);
        } else {
            EXPECT_FALSE(item);
        }
    }
    EXPECT_TRUE(t.at("Account")->mIsDataGroup);
    EXPECT_EQ(t.keysUnder("Account"), kDefaultKeys);
}

TEST(DataManager, AddDataUpdatesInPlaceAndCreatesWhatIsMissing) {
    Store t;
    // Kept from before the update, so that the comparison below can tell a changed item from one
    // that was replaced.
    DataItemPtr money = t.at("Account.Money");
    t.store->AddData("Account.Money", "150", "");
    t.store->AddData("Account.GameLevel", "4", "");
    t.store->AddData("Account.Vehicle.Monster Truck", "1", "");
    // Neither segment exists yet. Garage is appended at the top level as a group, and Slot becomes
    // a plain item inside it that carries the value and the note.
    t.store->AddData("Garage.Slot", "2", "note");

    EXPECT_EQ(t.at("Account.Money"), money);  // the same item, at the same position
    EXPECT_EQ(money->mValue, "150");
    EXPECT_EQ(t.keysUnder("Account"), kDefaultKeys);
    EXPECT_EQ(t.at("Account.GameLevel")->mInfo, "");  // writers drop the default note
    EXPECT_EQ(t.keysUnder("Account.Vehicle"),
              (std::vector<std::string>{"The Beetle", "Monster Truck"}));

    // Must hold before index 1 is used: the default account stays at 0 and the new group follows
    // it.
    ASSERT_EQ(t.store->mData.size(), 2u);
    DataItemPtr garage = t.store->mData[1];
    EXPECT_EQ(garage->mKey, "Garage");
    EXPECT_TRUE(garage->mIsDataGroup);
    ASSERT_EQ(garage->mItemList.size(), 1u);
    EXPECT_EQ(garage->mItemList[0]->mValue, "2");
    EXPECT_EQ(garage->mItemList[0]->mInfo, "note");
    EXPECT_FALSE(garage->mItemList[0]->mIsDataGroup);

    // Updating a group keeps its flag and children; a leaf on the way stays a leaf.
    t.store->AddData("Account.Vehicle", "x", "");
    EXPECT_TRUE(t.at("Account.Vehicle")->mIsDataGroup);
    EXPECT_EQ(t.keysUnder("Account.Vehicle").size(), 2u);
    // A child can be placed under a plain item and is found again by its dotted key, although the
    // parent's group flag remains false.
    t.store->AddData("Account.Money.Coins", "3", "");
    EXPECT_FALSE(money->mIsDataGroup);
    EXPECT_EQ(t.at("Account.Money.Coins")->mValue, "3");
}

TEST(DataManager, MergeAppendsNewItemsAsTheyAreAndOverlaysKnownOnes) {
    Store t;
    auto extra = std::make_shared<DataItem>("Garage", "", "");
    t.store->AddDataItem(extra, t.store->mData);
    EXPECT_EQ(t.store->mData.back(), extra);  // the very object, not a copy

    // A separate tree with the same top key as the stored account. It holds one known item, one
    // new item inside a known group and one new item, so a single merge covers overwriting,
    // descending and appending.
    auto update = std::make_shared<DataItem>("Account", "", "loaded");
    update->mIsDataGroup = true;
    DataManager::AddDataInList(update->mItemList, "Money", "900", "");
    DataManager::AddDataInList(update->mItemList, "Vehicle.Monster Truck", "1", "");
    DataManager::AddDataInList(update->mItemList, "Trophies", "3", "");
    DataItemPtr account = t.at("Account");
    t.store->AddDataItem(update, t.store->mData);

    // The stored account object survives the merge and takes over the note, so pointers that
    // callers already hold stay valid.
    EXPECT_EQ(t.at("Account"), account);
    EXPECT_EQ(account->mInfo, "loaded");
    EXPECT_EQ(t.at("Account.Money")->mValue, "900");
    std::vector<std::string> keys = kDefaultKeys;
    keys.push_back("Trophies");
    EXPECT_EQ(t.keysUnder("Account"), keys);
    EXPECT_EQ(t.keysUnder("Account.Vehicle"),
              (std::vector<std::string>{"The Beetle", "Monster Truck"}));

    // Merging the same tree again changes nothing.
    const std::string before = SaveFile::toJson(*account);
    t.store->AddDataItem(update, t.store->mData);
    EXPECT_EQ(SaveFile::toJson(*account), before);
}

TEST(DataManager, ListLookupsAndDeletionTakeTheVeryItem) {
    Store t;
    DataItemPtr account = t.at("Account");
    EXPECT_EQ(t.store->getDataItem("Account", &t.store->mData), account);
    EXPECT_FALSE(t.store->getDataItem("Account", nullptr));
    EXPECT_EQ(t.store->getDataItemInList("Money", account.get()), t.at("Account.Money"));
    EXPECT_EQ(DataManager::GetDataItemInList("Money", account.get()), t.at("Account.Money"));
    EXPECT_FALSE(t.store->getDataItemInList("Money", nullptr));
    EXPECT_FALSE(DataManager::GetDataItemInList("Money", nullptr));

    // Equal key and value but a different object. Deletion goes by identity, so this one removes
    // nothing, and neither does a null parent on the next line.
    const DataItem lookAlike("Money", "0", "");
    t.store->DeleteDataItem(&lookAlike, account.get());
    t.store->DeleteDataItem(t.at("Account.Money").get(), nullptr);
    EXPECT_EQ(t.keysUnder("Account"), kDefaultKeys);

    // The temporary shared pointer lives until the end of the full statement, so the raw pointer
    // stays valid throughout the call even though the list lets go of the item.
    t.store->DeleteDataItem(t.at("Account.Money").get(), account.get());
    EXPECT_FALSE(t.at("Account.Money"));
    EXPECT_EQ(t.keysUnder("Account").size(), kDefaultKeys.size() - 1);
}

TEST(DataManager, TypedReadersFallBackToTheDefaultAccountAndSayWhy) {
    Store t;
    t.store->AddData("Account.Money", "250", "");
    // White space around a number is accepted, so this reads as 7 without a log line.
    t.store->AddData("Account.GameLevel", " 7\r", "");
    t.store->AddData("Account.BlockType", "two", "");
    t.store->AddData("Account.VibrateOn", "false", "");
    t.store->AddData("Account.AudioOn", "yes", "");
    DataItemPtr account = t.at("Account");
    t.store->DeleteDataItem(t.at("Account.BGMOn").get(), account.get());
    t.store->DeleteDataItem(t.at("Account.CurrentVehicle").get(), account.get());

    struct Case {
        // A function and not a value, so that the read happens inside the loop while that case's
        // log capture is active.
        std::function<std::string()> read;
        std::string expected;
        const char* logged;  // null: no line; else a fragment of the one line
    };
    DataManager& d = *t.store;
    // Brings all results to text so they fit one table. A bool is promoted to int here, which is
    // why true is expected as "1" and false as "0".
    auto text = [](auto v) { return std::to_string(v); };
    // An unreadable or missing value is replaced by the one from the default account: "yes" for
    // AudioOn gives true and "two" for BlockType gives 0. Lives is absent from the default account
    // as well, so its reader ends at 0.
    const std::vector<Case> cases = {
        {[&] { return text(d.GetAccountInt("Account.Money")); }, "250", nullptr},
        {[&] { return text(d.GetAccountFloat("Account.Money")); }, text(250.0f), nullptr},
        {[&] { return text(d.GetAccountInt("Account.GameLevel")); }, "7", nullptr},
        {[&] { return text(d.GetAccountInt("Account.BlockType")); }, "0",
         "Account.BlockType = \"two\""},
        {[&] { return text(d.GetAccountInt("Account.Lives")); }, "0", "Account.Lives is missing"},
        {[&] { return text(d.GetAccountBool("Account.VibrateOn")); }, "0", nullptr},
        {[&] { return text(d.GetAccountBool("Account.AudioOn")); }, "1",
         "Account.AudioOn = \"yes\""},
        {[&] { return text(d.GetAccountBool("Account.BGMOn")); }, "1", "Account.BGMOn is missing"},
        {[&] { return d.GetAccountString("Account.CurrentVehicle"); }, "The Beetle",
         "Account.CurrentVehicle is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + (c.logged ? c.logged : ""));
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        // Reads that succeed must stay silent. Stopping here on a mismatch also protects the
        // access to the first log line below.
        ASSERT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1) << log.lines()[0];
        }
    }
}
