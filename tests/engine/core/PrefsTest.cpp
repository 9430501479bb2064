// The preference store: typed values across reloads, end-of-frame saving, damaged files and a
// change of data folder.
#include "engine/core/Prefs.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using engine::FileIO;
using engine::Prefs;

// Prefs is a static store that keeps values in memory between calls. A reload before and after
// each test drops what another test left there, so the values a test sees come from its own calls
// and its own folder.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::reload();
        engine::Log::setEchoToStderr(false);
    }
    void TearDown() override {
        engine::Log::setEchoToStderr(true);
        Prefs::reload();
    }

    std::string prefsFile() const { return folder + "/prefs.json"; }
    // Binary mode writes the bytes unchanged, which matters because a damaged file is later
    // compared with them exactly. An existing file is replaced.
    void plant(const std::string& bytes) { std::ofstream(prefsFile(), std::ios::binary) << bytes; }

    TempDataFolder data{"prefs"};
    std::string folder = data.path();
};

TEST_F(PrefsTest, ValuesSurviveAReloadAndKeepTheirTypes) {
    Prefs::setInt("UnderArrest", 1);
    Prefs::setFloat("GameTime", 12.5f);
    // 0.1 has no exact float form, and the check below compares for equality, so the saved number
    // needs enough digits to give back the very same float.
    Prefs::setFloat("Ratio", 0.1f);
    // All digits, yet it must come back as a string: the type is stored with the value, not
    // guessed from its look.
    Prefs::setString("GameTimeDate", "20240305070809");
    Prefs::save();
    Prefs::reload();

    EXPECT_EQ(Prefs::getInt("UnderArrest"), 1);
    EXPECT_EQ(Prefs::getFloat("GameTime"), 12.5f);
    EXPECT_EQ(Prefs::getFloat("Ratio"), 0.1f);
    EXPECT_EQ(Prefs::getString("GameTimeDate"), "20240305070809");
    // A key read as another type gives the default.
    EXPECT_EQ(Prefs::getInt("GameTime", -1), -1);
    // An int is not converted to a float either: the stored 1 is passed over and -1 comes back.
    EXPECT_EQ(Prefs::getFloat("UnderArrest", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::getString("UnderArrest", "none"), "none");
    EXPECT_EQ(Prefs::getInt("Missing", 7), 7);
    EXPECT_TRUE(Prefs::hasKey("GameTime"));
    EXPECT_FALSE(Prefs::hasKey("Missing"));
}

TEST_F(PrefsTest, AChangeIsOnDiskAfterTheFrameItWasMadeIn) {
    engine::World world;
    world.runFrame(1.0f / 60);
    EXPECT_FALSE(FileIO::exists(prefsFile()));  // nothing changed, nothing written

    Prefs::setInt("fb_first_open", 1);
    world.runFrame(1.0f / 60);
    // Without this the value could come from memory. After it, only what the frame wrote to disk
    // can answer.
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("fb_first_open"), 1);

    // A deletion counts as a change too, so the frame has to write the file again.
    Prefs::deleteKey("fb_first_open");
    world.runFrame(1.0f / 60);
    Prefs::reload();
    EXPECT_FALSE(Prefs::hasKey("fb_first_open"));
}

TEST_F(PrefsTest, UnsavedChangesAreForgottenByReload) {
    Prefs::setInt("Level", 3);
    Prefs::save();
    Prefs::setInt("Level", 4);
    // Neither the 4 nor the deletion is saved, so the reload goes back to the 3 on disk.
    Prefs::deleteAll();
    Prefs::reload();
    EXPECT_EQ(Prefs::getInt("Level"), 3);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Each entry fails at a different stage, from broken JSON to a well-formed number that does
    // not fit: 1e20 is far above the largest int, 2147483647.
    const std::string damaged[] = {
        "{\"GameTime\": {\"type\": \"float\", \"val",             // cut short
        "[1, 2, 3]",                                              // not an object
        "{\"GameTime\": 12.5}",                                   // untyped value
        "{\"GameTime\": {\"type\": \"int\", \"value\": \"x\"}}",  // value of another type
        "{\"GameTime\": {\"type\": \"int\", \"value\": 1e20}}",   // no int
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        plant(bytes);
        Prefs::reload();
        // Created after the reload and still sees the warning, because reload only forgets the
        // values; the file is read at the next access.
        engine::LogCapture log;

        // This first read loads the file, finds the damage and moves it aside. The second read
        // finds the store already loaded, which is why just one line is logged.
        EXPECT_EQ(Prefs::getInt("GameTime", 5), 5);
        EXPECT_EQ(Prefs::getFloat("GameTime", 5.0f), 5.0f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("warning: "), 1);
        EXPECT_EQ(log.count(prefsFile()), 1);
        EXPECT_FALSE(FileIO::exists(prefsFile()));
        EXPECT_EQ(FileIO::read(prefsFile() + ".damaged"), bytes);

        // The store must be usable after the damage, with a new file that reads back normally.
        Prefs::setFloat("GameTime", 1.5f);
        Prefs::save();
        Prefs::reload();
        EXPECT_EQ(Prefs::getFloat("GameTime"), 1.5f);
        // Removed so that the next case cannot pass on this case's copy. The new prefs.json may
        // stay, as plant overwrites it.
        fs::remove(prefsFile() + ".damaged");
    }
}

TEST_F(PrefsTest, StoreFollowsTheDataFolderByItself) {
    Prefs::setString("GameTimeDate", "first");
    Prefs::save();

    engine::AppPaths::setDataFolder(folder + "/other");
    // No reload is called after the folder change; the lookup itself has to notice it and drop the
    // values of the old folder.
    EXPECT_FALSE(Prefs::hasKey("GameTimeDate"));
    Prefs::setString("GameTimeDate", "second");
    Prefs::save();

    engine::AppPaths::setDataFolder(folder);
    EXPECT_EQ(Prefs::getString("GameTimeDate"), "first");
    engine::AppPaths::setDataFolder(folder + "/other");
    EXPECT_EQ(Prefs::getString("GameTimeDate"), "second");
}

TEST_F(PrefsTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    engine::LogCapture log;
    Prefs::setFloat("GameTime", 3.0f);
    // A refused value leaves the earlier one in place, so 3.0 is still there at the end.
    Prefs::setFloat("GameTime", std::nanf(""));
    // JSON has no number for NaN or infinity, so writing one would spoil the whole file for the
    // next load.
    Prefs::setFloat("Speed", INFINITY);
    Prefs::save();
    Prefs::reload();

    EXPECT_EQ(log.count("warning: prefs key \"GameTime\" not set"), 1);
    EXPECT_EQ(log.count("warning: prefs key \"Speed\" not set"), 1);
    EXPECT_EQ(Prefs::getFloat("GameTime"), 3.0f);
    EXPECT_FALSE(Prefs::hasKey("Speed"));
    // Checked after the reads above, since those load the file and would log any damage.
    EXPECT_EQ(log.count("damaged"), 0);
}

}  // namespace
