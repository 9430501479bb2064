// The developer log: level prefixes, listeners, the file sink and lines from several threads.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Log is used only through static calls, so its file, its listeners and its echo setting outlive a
// single test. Each test therefore starts with the echo to stderr off and ends with the file
// closed and the echo back on.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::setEchoToStderr(false); }
    // Runs before the fixture's members are destroyed, so a log file a test left open is closed
    // while the temporary folder object still exists.
    void TearDown() override {
        Log::closeFile();
        Log::setEchoToStderr(true);
    }

    // Must stay above folder: members are initialised in declaration order, and folder is filled
    // from data.path().
    TempDataFolder data{"log"};
    std::string folder = data.path();
};

TEST_F(LogTest, WarningsAndErrorsCarryTheirPrefixToEveryListener) {
    LogCapture capture;
    std::vector<LogLevel> levels;
    // The lambda holds a reference to levels, so it has to be removed before that vector goes out
    // of scope.
    int id = Log::addListener([&](LogLevel level, std::string_view) { levels.push_back(level); });

    Log::info("load_game");
    Log::warning("no banner loaded");
    Log::error("scene \"Scenes/MainUI\" is not registered");
    Log::removeListener(id);
    // Tells the two listeners apart: capture gets this fourth line, while levels stays at three
    // entries.
    Log::info("after removal");

    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "load_game",
                                   "warning: no banner loaded",
                                   "error: scene \"Scenes/MainUI\" is not registered",
                                   "after removal",
                               }));
    EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Info, LogLevel::Warning, LogLevel::Error}));
    EXPECT_EQ(capture.count("banner"), 1);
}

TEST_F(LogTest, FileSinkAppendsEachLineAsItIsWritten) {
    std::string path = engine::AppPaths::dataFolder() + "/logs/laneclash.log";
    Log::openFile(path);  // creates logs/
    Log::info("one");
    Log::warning("two");
    // Reading while the sink is open proves the flush; a line still held in a buffer would be
    // missing here.
    EXPECT_EQ(engine::FileIO::read(path), "one\nwarning: two\n");  // flushed, still open

    Log::closeFile();
    Log::info("not in the file");
    // Reopening must append. A truncating open would leave just "error: three".
    Log::openFile(path);
    Log::error("three");
    EXPECT_EQ(engine::FileIO::read(path), "one\nwarning: two\nerror: three\n");
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReported) {
    // A regular file takes the place of a folder, so no path below it can be opened. The temporary
    // stream closes at the end of the statement.
    std::ofstream(folder + "/plain") << "x";
    // Has to exist before openFile, because the failure is reported as a log line of its own.
    LogCapture capture;
    Log::openFile(folder + "/plain/laneclash.log");
    Log::info("still logged");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].rfind("error: cannot open log file " + folder + "/plain/", 0), 0u)
        << capture.lines()[0];
    EXPECT_EQ(capture.lines()[1], "still logged");
}

TEST_F(LogTest, LinesFromSeveralThreadsArriveWhole) {
    std::string path = folder + "/threads.log";
    Log::openFile(path);
    LogCapture capture;
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop variable changes while the thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::info("thread " + std::to_string(t) + " line");
        });
    }
    for (auto& thread : threads)
        thread.join();
    Log::closeFile();

    ASSERT_EQ(capture.lines().size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(capture.count("thread " + std::to_string(t) + " line"), kLines);
    }
    std::ifstream file(path);
    int whole = 0;
    for (std::string line; std::getline(file, line);) {
        EXPECT_EQ(line.substr(0, 7), "thread ") << line;
        // "thread " is 7 characters, the thread number 1 and " line" 5, which makes 13. Two lines
        // run together would give another length. The sum holds for up to ten threads.
        EXPECT_EQ(line.size(), 13u) << line;
        ++whole;
    }
    EXPECT_EQ(whole, kThreads * kLines);
}

}  // namespace
