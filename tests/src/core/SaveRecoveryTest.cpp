// Launches over save folders in every state a save can fail in: the game plays the account of
// the best copy that reads, or refuses to start when a read fails for a reason that may pass,
// and no copy that reads is ever lost; saves that fail are told as failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

#include "SaveFolderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

using namespace savetest;

namespace {

// The tests put files into the save folder or make system calls fail, launch the account store,
// and compare the account played, the log and the bytes on disk. The large table sends its cases
// through one loop with two endings: the start is refused and the folder stays as it was, or an
// account is played and the save on disk reads again. The save key and the resource limits belong
// to the whole process, so they are put back before later tests can meet them; for the key the
// fixture's destructor does this.
constexpr const char* kOtherKey = "Kq3Zp9Lw";

// Searches the whole name, since the mark follows the name of the file being written:
// Account.dat.tmp-… and Account.dat.bak.tmp-… both count.
bool IsTemporaryName(const std::string& name) {
    return name.find(".tmp-") != std::string::npos;
}

// Runs the load with no file handle left to open, a read failure that binds root too.
class NoFileHandles {
  public:
    // Lowers the limit to the lowest free descriptor, so the next open fails while files already
    // open keep working. With 0 to 4 open, dup gives 5, and a limit of 5 allows numbers up to 4.
    // The dup must come before setrlimit, and descriptor 0 must be open for it to work. Only the
    // soft limit changes, so the destructor can raise it again without privileges.
    NoFileHandles() {
        getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = static_cast<rlim_t>(dup(0));  // the lowest free number
        close(static_cast<int>(none.rlim_cur));
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFileHandles() { setrlimit(RLIMIT_NOFILE, &previous_); }

  private:
    rlimit previous_{};
};

class SaveRecovery : public SaveFolderTest {
  protected:
    // The backup most cases put beside the failing save.
    void GoodBackup() {
        backup_ = AccountBytes(777);
        WriteBytes(save("Account.dat.bak"), backup_);
    }

    // The planted bytes, for comparing the backup after a launch; empty until GoodBackup() runs.
    std::string backup_;
};

}  // namespace

TEST_F(SaveRecovery, EveryWayASaveFailsEndsWithTheBestCopyAndLosesNoReadableFile) {
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* plays;  // the money of the account played; null: the game refuses to start
        // Part of a log line the launch must write; for a refused start it must also appear in
        // ReadOnlyReason().
        std::string logged;
        bool boundByPermissions = false;
        bool noFileHandles = false;
        const char* notLogged = nullptr;
    };
    const std::string good = AccountBytes(555, 4);
    const std::string bom(SaveFile::kByteOrderMark);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(300, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());

    const std::vector<Case> cases = {
        {"empty",
         [&] {
             // No characters at all still pass as Base64, so the failure comes from decryption.
             WriteBytes(save(), "");
             GoodBackup();
         },
         "777", "cannot decrypt"},
        {"truncated",
         [&] {
             // Where the cut falls may decide which step fails first, so the case expects just the
             // wording common to unreadable saves.
             WriteBytes(save(), good.substr(0, good.size() / 2 + 1));
             GoodBackup();
         },
         "777", "unreadable save file"},
        {"random bytes, no backup", [&] { WriteBytes(save(), noise); }, "0",
         "no copy reads, so a new account starts"},
        {"bad Base64",
         [&] {
             WriteBytes(save(), bom + "Zm9v!!!!");
             GoodBackup();
         },
         "777", "not Base64"},
        {"padding in the middle",
         [&] {
             WriteBytes(save(), bom + "QUJD=REVG");
             GoodBackup();
         },
         "777", "not Base64"},
        {"whole blocks, bad padding",
         [&] {
             // Twelve characters with one padding sign decode to 12 / 4 * 3 - 1 = 8 bytes: the
             // Base64 step passes and decryption has to refuse them.
             WriteBytes(save(), bom + "QUJDREVGR0g=");
             GoodBackup();
         },
         "777", "cannot decrypt"},
        {"another key, backup too",
         [&] {
             // Neither copy reads with the current key, so a new account with money 0 starts; both
             // files must still be kept.
             WriteBytes(save(), AccountBytes(555, 4, kOtherKey));
             WriteBytes(save("Account.dat.bak"), AccountBytes(444, 3, kOtherKey));
         },
         "0", "the save key may be wrong"},
        {"wrong JSON types",
         [&] {
             const std::string json =
                 R"({"mKey": "Account", "mIsDataGroup": "yes", "mValue": "", "mItemList": {}})";
             // encode() takes an item and could not produce these wrong types, so the text is
             // encrypted by hand. It decrypts well and fails at the check of the item itself.
             WriteBytes(save(), bom + SaveFile().encrypt(json));
             GoodBackup();
         },
         "777", "not an account item"},
        {"not an account",
         [&] {
             WriteBytes(save(), SaveFile().encode(DataManager::DataItem("Garage", "", "")));
             GoodBackup();
         },
         "777", "not an account item"},
        {"missing save, good backup", [&] { GoodBackup(); }, "777",
         "no save file " + save().string()},
        {"first launch killed before its save wrote a byte",
         [&] { WriteBytes(save("Account.dat.tmp-999999999-0"), ""); }, "0",
         "no copy reads, so a new account starts", false, false, "save key may be wrong"},
        {"orphaned temporaries only",
         [&] {
             WriteBytes(save("Account.dat.tmp-999999998-0"), good.substr(0, 40));
             WriteBytes(save("Account.dat.tmp-999999999-1"), AccountBytes(888));
             // Both temporaries are written within moments of each other; dating the torn one an
             // hour back makes their order in time certain.
             fs::last_write_time(save("Account.dat.tmp-999999998-0"),
                                 fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "888", "restored the interrupted save"},
        {"FIFO",
         [&] {
             GoodBackup();
             mkfifo(save().c_str(), 0600);
         },
         "777", "is a FIFO, not a regular file"},
        {"link to /dev/zero",
         [&] {
             GoodBackup();
             // Reading /dev/zero never reaches an end, so the kind of the link's target has to be
             // found out before its content is read.
             fs::create_symlink("/dev/zero", save());
         },
         "777", "is a device, not a regular file"},
        {"oversized",
         [&] {
             WriteBytes(save(), good);
             // Grows the good save with zero bytes to one byte past the limit, so the file begins
             // like a valid save and its size gives it away.
             fs::resize_file(save(), SaveFile::kMaxFileBytes + 1);
             GoodBackup();
         },
         "777", "is larger than 16 MB"},
        {"unreadable by permission",
         [&] {
             WriteBytes(save(), good);
             // The good backup must not be played here: the save may be newer and readable again
             // once the permission is back, so the start is refused.
             chmod(save().c_str(), 0);
             GoodBackup();
         },
         nullptr, "Permission denied", true},
        {"no file handle left",
         [&] {
             WriteBytes(save(), good);
             GoodBackup();
         },
         nullptr, "Too many open files", false, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.boundByPermissions && geteuid() == 0) continue;  // permissions do not bind root
        fs::remove_all(folder_ / "Save");
        c.plant();
        const std::map<std::string, std::string> before = Picture();

        engine::LogCapture log;
        Scenario s;
        DataManager* store = nullptr;
        if (c.noFileHandles) {
            // The limit ends with this block, because Picture() and ReadBytes() below need file
            // handles again.
            NoFileHandles limit;
            store = Launch(s);
        } else {
            store = Launch(s);
        }
        ASSERT_NE(store, nullptr);
        // Holds for a refused start too: the store still carries a complete account in memory.
        ExpectCompleteAccount(*store);
        std::string lines;
        for (const std::string& line : log.lines())
            lines += line + "\n";
        EXPECT_NE(lines.find(c.logged), std::string::npos) << lines;
        if (c.notLogged) {
            EXPECT_EQ(lines.find(c.notLogged), std::string::npos) << lines;
        }

        if (!c.plays) {
            // Nothing moved or written, now or by the saves the game would make.
            EXPECT_NE(store->ReadOnlyReason().find(c.logged), std::string::npos);
            // Gives the save below something new to write, so an unchanged folder proves that it
            // was blocked.
            store->AddData("Account.Money", "1", "");
            store->SaveDataItem("Account", "Account.dat");
            EXPECT_FALSE(store->LastSaveError().empty());
            EXPECT_EQ(Picture(), before);
            chmod(save().c_str(), 0600);
            continue;
        }
        EXPECT_EQ(store->ReadOnlyReason(), "");
        EXPECT_EQ(ValueAt(*store, "Account.Money"), c.plays);
        const DataItemPtr onDisk = SaveFile().decode(ReadBytes(save()));
        ASSERT_TRUE(onDisk) << "the next launch finds no good save";
        EXPECT_EQ(DataManager::GetDataItemInList("Money", onDisk.get())->mValue, c.plays);

        // Every file is still there under some name, bytes and all; only torn temporaries go.
        const std::map<std::string, std::string> after = Picture();
        for (const auto& [name, bytes] : before) {
            // A temporary may vanish only when its bytes do not decode. A complete one, such as
            // the account with money 888, must survive, and so must damaged files under other
            // names.
            if (IsTemporaryName(name) && !SaveFile().decode(bytes)) continue;
            // Compares contents, not names, because a launch may rename files. Picture() describes
            // a FIFO or a link by its kind, so those must be kept as well.
            const bool kept = std::any_of(after.begin(), after.end(),
                                          [&](const auto& entry) { return entry.second == bytes; });
            EXPECT_TRUE(kept) << name << " is gone";
        }
        for (const auto& [name, bytes] : after)
            EXPECT_FALSE(IsTemporaryName(name)) << name << " is left behind";
    }
}

TEST_F(SaveRecovery, AccountSetAsideUnderAnotherKeyComesBackWithThatKey) {
    WriteBytes(save("Account.dat.bak"), AccountBytes(450, 8));
    WriteBytes(save(), AccountBytes(500, 9));
    // The save is newer than its backup.
    fs::last_write_time(save("Account.dat.bak"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    {
        // A launch with another key: the files are kept aside, a new account starts and is
        // played and saved a few times.
        ASSERT_TRUE(SaveKey::use(kOtherKey));
        engine::LogCapture log;
        Scenario s;
        DataManager* store = Launch(s);
        EXPECT_EQ(ValueAt(*store, "Account.Money"), "0");
        // Two files fail under this key, yet the warning is expected once.
        EXPECT_EQ(log.count("the save key may be wrong"), 1);
        // One save could leave the old account in place as the backup; after three it survives
        // only under a name that saving does not reuse.
        for (const char* money : {"10", "20", "30"}) {
            store->AddData("Account.Money", money, "");
            store->SaveDataItem("Account", "Account.dat");
        }
    }
    {
        // Back to the first key: its account is played again.
        ASSERT_TRUE(SaveKey::use(std::string(SaveKey::kDefault)));
        Scenario s;
        DataManager* store = Launch(s);
        EXPECT_EQ(ValueAt(*store, "Account.Money"), "500");
        // Level 9 and money 500 belong to the newer file; the older one holds 8 and 450.
        EXPECT_EQ(ValueAt(*store, "Account.GameLevel"), "9");
    }
    // And the other key's account is not lost either.
    ASSERT_TRUE(SaveKey::use(kOtherKey));
    Scenario s;
    DataManager* store = Launch(s);
    EXPECT_EQ(ValueAt(*store, "Account.Money"), "30");
}

TEST_F(SaveRecovery, TemporariesOfInterruptedSavesAreRemovedAtStartUnlessTheirWriterRuns) {
    const std::string good = AccountBytes(555);
    WriteBytes(save(), good);
    WriteBytes(save("Account.dat.tmp-999999999-0"), good.substr(0, 30));
    WriteBytes(save("Account.dat.bak.tmp-999999999-1"), good);
    WriteBytes(save("Account.dat.tmp-1-0"), good.substr(0, 30));  // pid 1 always runs
    WriteBytes(folder_ / "prefs.json.tmp-999999999-0", "{\"half");
    {
        engine::LogCapture log;
        Scenario s;
        DataManager* store = Launch(s);
        EXPECT_EQ(ValueAt(*store, "Account.Money"), "555");
        EXPECT_TRUE(log.lines().empty());
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Picture())
        names.push_back(name);
    // Picture() is a map sorted by name, so the order here is fixed. The complete .bak temporary
    // goes too: its bytes equal the save's.
    EXPECT_EQ(names, (std::vector<std::string>{"Account.dat", "Account.dat.tmp-1-0"}));

    engine::Prefs::reload();
    // 3 is the fallback passed in, so nothing was taken from the half-written file.
    EXPECT_EQ(engine::Prefs::getInt("GameTime", 3), 3);
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp-999999999-0"));
}

TEST_F(SaveRecovery, SavesThatFailAreToldAsFailures) {
    Scenario s;
    DataManager* store = Launch(s);
    store->AddData("Account.Money", "10", "");
    store->SaveDataItem("Account", "Account.dat");
    EXPECT_EQ(store->LastSaveError(), "");

    // The backup cannot be put in place: the save fails, and says so.
    const std::string before = ReadBytes(save());
    fs::remove(save("Account.dat.bak"));
    // A file cannot be renamed over a directory, and the entry inside keeps the directory from
    // being removed as an empty one. This blocks root as well.
    fs::create_directories(save("Account.dat.bak") / "in-the-way");
    store->AddData("Account.Money", "20", "");
    store->SaveDataItem("Account", "Account.dat");
    EXPECT_NE(store->LastSaveError().find("cannot rename backup"), std::string::npos)
        << store->LastSaveError();
    EXPECT_EQ(ReadBytes(save()), before);

    // The money of 20 is still in memory, so the same save is tried again, and its success must
    // clear the earlier error.
    fs::remove_all(save("Account.dat.bak"));
    store->SaveDataItem("Account", "Account.dat");
    EXPECT_EQ(store->LastSaveError(), "");
    store->SaveDataItem("NoSuchItem", "Account.dat");
    EXPECT_NE(store->LastSaveError(), "");
}

TEST_F(SaveRecovery, RestoringABackupThatCannotBeWrittenSaysSoAndPlaysIt) {
    WriteBytes(save(), "damaged");
    GoodBackup();
    // A file size limit makes every write fail, even for root; renames still work.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    engine::LogCapture log;
    {
        Scenario s;
        DataManager* store = Launch(s);
        EXPECT_EQ(ValueAt(*store, "Account.Money"), "777");
    }
    // The limit goes back before the handler, so no write in between can raise the signal with its
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(log.count("restored the backup"), 0);
    EXPECT_EQ(log.count("but could not write it as the save"), 1);
    EXPECT_EQ(ReadBytes(save("Account.dat.bak")), backup_);
    // The damaged file has left this name, and no partly written save has taken its place.
    EXPECT_FALSE(fs::exists(save()));
    // The next launch, with room to write, restores it.
    Scenario s;
    DataManager* store = Launch(s);
    EXPECT_EQ(ValueAt(*store, "Account.Money"), "777");
    EXPECT_TRUE(fs::exists(save()));
}
