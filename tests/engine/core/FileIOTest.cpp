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
#include <vector>

#include "engine/core/AppPaths.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicWriteOptions;
using engine::FileIO;

class FileIOTest : public ::testing::Test {
  protected:
    // Writes directly, not through FileIO, so a test can set up leftovers and damaged files that
    // FileIO itself would not produce. The folder must already exist.
    void plant(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A set makes the comparison independent of the order in which the folder is listed, and
    // comparing it whole also exposes a forgotten temporary.
    std::set<std::string> entries(const std::string& dir) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.insert(e.path().filename());
        return names;
    }

    TempDataFolder data{"fileio"};
    // Members are initialised in the order they are declared, so data has to stay above folder,
    // which reads its path.
    std::string folder = data.path();
};

TEST_F(FileIOTest, WriteReplacesContentAndBackupHoldsThePreviousOne) {
    std::string save = folder + "/Save/Account.dat";
    AtomicWriteOptions withBackup;
    withBackup.backupPath = folder + "/Save/Account.bak";

    ASSERT_TRUE(FileIO::writeAtomic(save, "first", withBackup));  // creates Save/
    EXPECT_FALSE(FileIO::exists(withBackup.backupPath));          // nothing to keep the first time
    ASSERT_TRUE(FileIO::writeAtomic(save, "second", withBackup));
    // The third write shows that the backup moves on: it now holds "second", and "first" is gone.
    ASSERT_TRUE(FileIO::writeAtomic(save, "third", withBackup));

    EXPECT_EQ(FileIO::read(save), "third");
    EXPECT_EQ(FileIO::read(withBackup.backupPath), "second");
    EXPECT_EQ(entries(folder + "/Save"), (std::set<std::string>{"Account.dat", "Account.bak"}));
}

TEST_F(FileIOTest, StaleTemporaryOfAKilledWriterDisturbsNeither) {
    std::string save = folder + "/prefs.json";
    ASSERT_TRUE(FileIO::writeAtomic(save, "old"));
    plant(save + ".tmp-99999-0", "half writ");
    // This leftover carries the running process's own id, as when an id is used again after a
    // crash, so its name may be one the next write would pick.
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
    rlimit tiny = previous;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards without privileges.
    tiny.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &tiny);
    std::string error;
    // The 100000 bytes exceed the 4096 allowed, so the failure comes after part of the content
    // could already be on disk.
    bool written = FileIO::writeAtomic(save, std::string(100000, 'x'), {}, &error);
    // The limit is process-wide, so it and the signal handler are put back before any expectation
    // can fail and write its report.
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
    // Read and search stay allowed but no entry can be created or renamed, so the old file remains
    // readable while a replacement is refused.
    chmod(folder.c_str(), 0555);

    std::string error;
    EXPECT_FALSE(FileIO::writeAtomic(save, "new content", {}, &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_EQ(FileIO::read(save), "old content");
}

TEST_F(FileIOTest, FolderThatCannotExistIsReportedWithPathAndReason) {
    // A regular file stands where a parent folder is needed, so "file/inner" cannot be created
    // whatever the permissions.
    plant(folder + "/file", "x");
    std::string error;
    EXPECT_FALSE(FileIO::writeAtomic(folder + "/file/inner/a.txt", "bytes", {}, &error));
    EXPECT_NE(error.find(folder + "/file"), std::string::npos) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST_F(FileIOTest, ReadOfAMissingFileGivesTheReason) {
    std::string error;
    EXPECT_EQ(FileIO::read(folder + "/missing.txt", &error), std::nullopt);
    EXPECT_NE(error.find(folder + "/missing.txt"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(FileIOTest, ReadTakesRegularFilesWithinTheLimitOnlyAndSaysWhy) {
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // would block a plain open for ever
    const std::string zero = folder + "/zero";
    fs::create_symlink("/dev/zero", zero);  // would read without end
    plant(folder + "/big", std::string(100, 'x'));
    plant(folder + "/small", "small");

    struct Case {
        std::string path;
        engine::ReadFailure failure;
        const char* said;
    };
    // The last two cases look alike but differ: a name absent from a real folder is Missing, while
    // a path that runs through a regular file is CannotRead.
    const std::vector<Case> cases = {
        {fifo, engine::ReadFailure::NotRegularFile, "is a FIFO, not a regular file"},
        {zero, engine::ReadFailure::NotRegularFile, "is a device, not a regular file"},
        {folder, engine::ReadFailure::NotRegularFile, "is a folder, not a regular file"},
        {folder + "/big", engine::ReadFailure::TooLarge, "is larger than 99 bytes (100 bytes)"},
        {folder + "/missing", engine::ReadFailure::Missing, "No such file"},
        {folder + "/small/inner", engine::ReadFailure::CannotRead, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The limit of 99 is one byte below the size of "big", the closest case that must be
        // refused.
        const engine::ReadResult result = FileIO::readFile(c.path, 99);
        EXPECT_FALSE(result.bytes);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_NE(result.error.find(c.said), std::string::npos) << result.error;
    }
    // The limit is inclusive: five bytes pass a limit of five.
    EXPECT_EQ(FileIO::readFile(folder + "/small", 5).bytes, "small");
}

TEST_F(FileIOTest, StaleTemporariesAreThoseOfWritersNoLongerRunning) {
    const std::string save = folder + "/Account.dat";
    plant(save, "save");
    // Process 999999999 lies beyond the ids Linux hands out, so its writers count as gone, while
    // process 1 is running and its file must be left out. The name with "x" for an id, the damaged
    // copy and the plain backup are not temporaries of a dead writer.
    for (const char* name : {".tmp-999999999-0", ".bak.tmp-999999999-3", ".tmp-1-0", ".tmp-x-1",
                             ".damaged-20240101000000", ".bak"})
        plant(save + name, "x");
    // A temporary with this process's own id is expected among the stale ones, although the
    // process is running.
    plant(save + ".tmp-" + std::to_string(getpid()) + "-7", "x");

    std::set<std::string> stale;
    for (const std::string& path : FileIO::staleTemporaries(save))
        stale.insert(path);
    EXPECT_EQ(stale,
              (std::set<std::string>{save + ".tmp-999999999-0", save + ".bak.tmp-999999999-3",
                                     save + ".tmp-" + std::to_string(getpid()) + "-7"}));
    // Seven are the six names planted in the loop and this process's temporary; the save itself is
    // not counted.
    EXPECT_EQ(FileIO::filesBeside(save).size(), 7u);
}

TEST_F(FileIOTest, MoveAsidePicksTheFirstFreeName) {
    std::string prefs = folder + "/prefs.json";
    // Each round leaves its moved file in place, so the next finds that name taken: first no
    // number, then -2, then -3.
    for (std::string expected : {".damaged", ".damaged-2", ".damaged-3"}) {
        plant(prefs, "copy" + expected);
        EXPECT_EQ(FileIO::moveAside(prefs, "damaged"), prefs + expected);
        EXPECT_FALSE(FileIO::exists(prefs));
        EXPECT_EQ(FileIO::read(prefs + expected), "copy" + expected);
    }
    EXPECT_EQ(FileIO::moveAside(prefs, "damaged"), "");  // nothing left to move
}

}  // namespace
