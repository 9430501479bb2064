// Whole-file reads, crash-safe writes with backups, and moving damaged files aside.
#include "engine/core/FileIO.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/AppPaths.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicWriteOptions;
using engine::FileIO;

// Checks file reads, replacing writes and moving files aside in a folder that is new for each
// test. Starting files are put in place, the call under test runs, and then content, error text or
// the folder listing is compared. The listing matters because a leftover temporary shows only
// there. Failures are forced through the system itself: a file size limit, folder permissions, or
// a plain file where a folder is needed.
class FileIOTest : public ::testing::Test {
  protected:
    // The stream is a temporary object, so it is flushed and closed before plant() returns and the
    // next call sees the bytes.
    void plant(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::set<std::string> entries(const std::string& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename());
        return names;
    }

    // Must stay above folder, which is initialised from its path.
    TempDataFolder data{"fileio"};
    std::string folder = data.path();
};

TEST_F(FileIOTest, WriteReplacesContentAndBackupHoldsThePreviousOne) {
    std::string save = folder + "/Save/Account.dat";
    AtomicWriteOptions withBackup;
    withBackup.backupPath = folder + "/Save/Account.bak";

    ASSERT_TRUE(FileIO::writeAtomic(save, "first", withBackup));  // creates Save/
    EXPECT_FALSE(FileIO::exists(withBackup.backupPath));          // nothing to keep the first time
    ASSERT_TRUE(FileIO::writeAtomic(save, "second", withBackup));
    ASSERT_TRUE(FileIO::writeAtomic(save, "third", withBackup));

    // Only one backup is kept: after three writes it holds the second content, and the first is
    // gone.
    EXPECT_EQ(FileIO::read(save), "third");
    EXPECT_EQ(FileIO::read(withBackup.backupPath), "second");
    EXPECT_EQ(entries(folder + "/Save"), (std::set<std::string>{"Account.dat", "Account.bak"}));
}

TEST_F(FileIOTest, StaleTemporaryOfAKilledWriterDisturbsNeither) {
    std::string save = folder + "/prefs.json";
    ASSERT_TRUE(FileIO::writeAtomic(save, "old"));
    plant(save + ".tmp-99999-0", "half writ");
    // This one carries the id of the running process, so it may clash with a name the next write
    // would pick itself.
    plant(save + ".tmp-" + std::to_string(getpid()) + "-0", "half writ");

    EXPECT_EQ(FileIO::read(save), "old");
    ASSERT_TRUE(FileIO::writeAtomic(save, "new"));
    EXPECT_EQ(FileIO::read(save), "new");
}

TEST_F(FileIOTest, WriteThatFailsHalfwayLeavesTheOldFileAndNoTemporary) {
    std::string save = folder + "/Account.dat";
    ASSERT_TRUE(FileIO::writeAtomic(save, "old content"));

    // A file size limit makes write() fail part way, even for root.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit drops. The hard limit stays, so the old value can be set again without
    // privileges.
    rlimit tiny = previous;
    tiny.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tiny);
    std::string error;
    // 100000 bytes cross the 4096 limit. With SIGXFSZ ignored, write() then returns an error and
    // the process is not killed.
    bool written = FileIO::writeAtomic(save, std::string(100000, 'x'), {}, &error);
    // Limit and signal handling hold for the whole process, so both are put back before the
    // checks, which may print. The limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(FileIO::read(save), "old content");
    EXPECT_EQ(entries(folder), std::set<std::string>{"Account.dat"});
}

TEST_F(FileIOTest, UnwritableFolderReportsFailureAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    std::string save = folder + "/Account.dat";
    ASSERT_TRUE(FileIO::writeAtomic(save, "old content"));
    // Account.dat itself stays writable; what is barred is creating or renaming entries in its
    // folder.
    chmod(folder.c_str(), 0555);

    std::string error;
    EXPECT_FALSE(FileIO::writeAtomic(save, "new content", {}, &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(FileIO::read(save), "old content");
}

TEST_F(FileIOTest, FolderThatCannotExistIsReportedWithPathAndReason) {
    plant(folder + "/file", "x");
    std::string error;
    EXPECT_FALSE(FileIO::writeAtomic(folder + "/file/inner/a.txt", "bytes", {}, &error));
    EXPECT_NE(error.find(folder + "/file"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST_F(FileIOTest, ReadOfAMissingFileGivesTheReason) {
    std::string error;
    // An empty optional tells a missing file from one that exists but holds no bytes.
    EXPECT_EQ(FileIO::read(folder + "/missing.txt", &error), std::nullopt);
    EXPECT_NE(error.find(folder + "/missing.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(FileIOTest, MoveAsidePicksTheFirstFreeName) {
    std::string prefs = folder + "/prefs.json";
    for (std::string expected : {".damaged", ".damaged-2", ".damaged-3"}) {
        // Earlier copies stay in the folder, so the second round finds .damaged taken and goes on
        // to .damaged-2.
        plant(prefs, "copy" + expected);
        EXPECT_EQ(FileIO::moveAside(prefs, "damaged"), prefs + expected);
        EXPECT_FALSE(FileIO::exists(prefs));
        EXPECT_EQ(FileIO::read(prefs + expected), "copy" + expected);
    }
    EXPECT_EQ(FileIO::moveAside(prefs, "damaged"), "");  // nothing left to move
}

}  // namespace
