// The save commands of laneclash: show, check and list change nothing on disk whatever state the
// save folder is in; restore makes a copy that reads the save and keeps what it replaces.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "SaveFolderFixture.h"
#include "app/SaveCommands.h"

using namespace savetest;

namespace {

// The tests plant save files in the fixture's data folder, run commands through Command() and
// compare the exit status, the printed text and the files on disk with what is expected. Command()
// hands out_ and err_ to the tested function, so they hold the text of the last command and must
// be read before the next one runs. The planted accounts differ in money, which tells which copy a
// command or a launch used. Picture() before and after shows whether a command touched the folder.
class SaveCommands : public SaveFolderTest {
  protected:
    // Runs a command, keeping what it printed.
    template <class Run>
    int Command(Run run) {
        // str("") drops the text of the command before; without it the exact comparisons below
        // would see two outputs joined.
        out_.str("");
        err_.str("");
        return run(out_, err_);
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

// Takes the first direct child of the root whose key is Money. The text must be a single JSON
// document with a mItemList: parse() throws when anything else is printed around it, and reading a
// missing key of a const json is undefined.
std::string MoneyInJson(const std::string& json) {
    const nlohmann::json account = nlohmann::json::parse(json);
    for (const auto& child : account["mItemList"]) {
        if (child["mKey"] == "Money") return child["mValue"];
    }
    return "(no money)";
}

}  // namespace

TEST_F(SaveCommands, ShowAndCheckChangeNothingOnDisk) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        // The check judges the save alone, so a damaged save gives 1 even beside a good backup,
        // while show gives 0 in all of these cases.
        int checkStatus;
        int showStatus;
        const char* shownMoney;
    };
    const std::vector<Case> cases = {
        {"no save folder", [] {}, 1, 0, "0"},
        {"good save", [&] { WriteBytes(save(), AccountBytes(300)); }, 0, 0, "300"},
        {"damaged save, good backup",
         [&] {
             WriteBytes(save(), "damaged");
             WriteBytes(save("Account.dat.bak"), AccountBytes(200));
             WriteBytes(save("Account.dat.tmp-999999999-0"), "torn");
         },
         1, 0, "200"},
        {"FIFO as the save",
         [&] {
             // mkfifo does not create parent folders as WriteBytes does. Opening a FIFO for
             // reading waits for a writer, so a command that simply opened the save would hang
             // here.
             fs::create_directories(save().parent_path());
             mkfifo(save().c_str(), 0600);
         },
         1, 0, "0"},
        {"another key's save", [&] { WriteBytes(save(), AccountBytes(300, 0, "Kq3Zp9Lw")); }, 1, 0,
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_ / "Save");
        c.plant();
        const auto before = Picture();
        // Picture() is empty both for a missing folder and for an empty one, so existence is
        // compared separately to catch a command that creates the folder.
        const bool folderThere = fs::exists(folder_ / "Save");

        EXPECT_EQ(Command(RunSaveCheck), c.checkStatus) << err_.str();
        EXPECT_EQ(Command([](auto& out, auto& err) { return RunSaveShow(out, err, 1); }),
                  c.showStatus)
            << err_.str();
        EXPECT_EQ(MoneyInJson(out_.str()), c.shownMoney);
        EXPECT_EQ(Command(RunSaveList), 0);

        EXPECT_EQ(Picture(), before);
        EXPECT_EQ(fs::exists(folder_ / "Save"), folderThere);
    }
    EXPECT_EQ(DataManager::mInstance, nullptr);
}

TEST_F(SaveCommands, CheckSaysWhyTheSaveDoesNotRead) {
    const std::string path = save().string();
    EXPECT_EQ(Command(RunSaveCheck), 1);
    EXPECT_EQ(err_.str(), "no save file at " + path + "\n");

    // Eight characters, so the length suits Base64, but "!" is outside its alphabet: the failure
    // is reported at that step, before any decryption.
    WriteBytes(save(), "garbage!");
    EXPECT_EQ(Command(RunSaveCheck), 1);
    EXPECT_EQ(err_.str(), "unreadable save file " + path + ": not Base64\n");

    WriteBytes(save(), AccountBytes(1, 0, "Kq3Zp9Lw"));
    EXPECT_EQ(Command(RunSaveCheck), 1);
    EXPECT_NE(err_.str().find("the save key may be wrong"), std::string::npos) << err_.str();

    WriteBytes(save(), AccountBytes(1));
    EXPECT_EQ(Command(RunSaveCheck), 0);
    EXPECT_EQ(out_.str(), "ok: " + path + "\n");
}

TEST_F(SaveCommands, ShowSaysWhichCopyItShows) {
    WriteBytes(save("Account.dat.bak"), AccountBytes(200));
    EXPECT_EQ(Command([](auto& out, auto& err) { return RunSaveShow(out, err, 1); }), 0);
    EXPECT_EQ(MoneyInJson(out_.str()), "200");
    EXPECT_NE(err_.str().find("the save file is missing; showing the backup copy " +
                              save("Account.dat.bak").string()),
              std::string::npos)
        << err_.str();
}

TEST_F(SaveCommands, ListTellsEveryCopyWithItsLevelAndMoney) {
    // Money and level differ in all three files, so a line built from the wrong file cannot match.
    WriteBytes(save("Account.dat.damaged-20240101000000"), AccountBytes(90, 1, "Kq3Zp9Lw"));
    WriteBytes(save("Account.dat.bak"), AccountBytes(400, 2));
    WriteBytes(save(), AccountBytes(500, 3));
    EXPECT_EQ(Command(RunSaveList), 0);
    const std::string& text = out_.str();
    EXPECT_NE(text.find(save().string() + ": save, reads, GameLevel 3, Money 500\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find(save("Account.dat.bak").string() + ": backup, reads, GameLevel 2, Money 400\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(save("Account.dat.damaged-20240101000000").string() +
                        ": set aside, does not read (cannot decrypt (wrong key or damaged))"
                        "; the save key may be wrong"),
              std::string::npos)
        << text;

    fs::remove(save("Account.dat.bak"));
    // The key is shared by the whole process; the fixture's destructor puts the default back.
    ASSERT_TRUE(SaveKey::use("Kq3Zp9Lw"));
    EXPECT_EQ(Command(RunSaveList), 0);
    EXPECT_NE(out_.str().find(save("Account.dat.bak").string() + ": backup, missing\n"),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find(": set aside, reads, GameLevel 1, Money 90\n"), std::string::npos)
        << out_.str();
}

TEST_F(SaveCommands, RestoreMakesACopyTheSaveAndKeepsWhatItReplaces) {
    const std::string older = AccountBytes(100);
    const std::string backup = AccountBytes(400);
    const std::string current = AccountBytes(500);
    WriteBytes(save("Account.dat.damaged-20240101000000"), older);
    WriteBytes(save("Account.dat.bak"), backup);
    WriteBytes(save(), current);

    // By its name in the save folder, as save list shows it.
    auto restore = [&](const std::string& file) {
        return Command([&](auto& out, auto& err) { return RunSaveRestore(file, out, err); });
    };
    EXPECT_EQ(restore("Account.dat.damaged-20240101000000"), 0) << err_.str();
    EXPECT_EQ(ReadBytes(save()), older);
    EXPECT_EQ(ReadBytes(save("Account.dat.bak")), current);
    // The stamp is the fixture's fixed clock, 2024-03-05 09:15:07. The old backup needs a name of
    // its own because the replaced save takes the .bak name.
    EXPECT_EQ(ReadBytes(save("Account.dat.bak.replaced-20240305091507")), backup);
    EXPECT_EQ(ReadBytes(save("Account.dat.damaged-20240101000000")), older);

    // A file that does not read is refused, and nothing changes.
    WriteBytes(folder_ / "elsewhere.dat", AccountBytes(1, 0, "Kq3Zp9Lw"));
    // Four files: the save, its backup, the replaced backup and the damaged one. elsewhere.dat
    // lies outside Save and is not pictured.
    const auto before = Picture();
    EXPECT_EQ(restore((folder_ / "elsewhere.dat").string()), 1);
    EXPECT_NE(err_.str().find("does not read"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("nothing changed"), std::string::npos) << err_.str();
    EXPECT_EQ(restore("no-such-file"), 1);
    EXPECT_EQ(Picture(), before);

    // The backup itself: the save it replaces becomes the backup, so nothing more is set aside.
    EXPECT_EQ(restore(save("Account.dat.bak").string()), 0) << err_.str();
    EXPECT_EQ(ReadBytes(save()), current);
    EXPECT_EQ(ReadBytes(save("Account.dat.bak")), older);
    EXPECT_EQ(Picture().size(), before.size());

    // And the game plays what was restored.
    Scenario s;
    // 500 is the money of current, which the first restore moved to the backup and the last one
    // brought back.
    EXPECT_EQ(ValueAt(*Launch(s), "Account.Money"), "500");
}
