// Localization: the shipped terms, the fallbacks, the table reader and a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"

using namespace engine;

namespace {

// Runs the process-wide Localization state through a fixture that gives each test its own data
// folder and resets the state before and after it. Several tests replace the shipped terms with
// text passed to loadFromText, pick a language and compare what getTerm returns. LogCapture counts
// the messages, and it is created before the calls whose messages matter.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running at the same time in separate
        // processes do not delete each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("laneclash-terms-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        AppPaths::setDataFolder(folder_.string());
        Localization::reset();
    }
    void TearDown() override {
        Localization::reset();
        // One test points the asset folder at folder_, so that setting is replaced before the
        // folder is deleted.
        AppPaths::setAssetFolder("");
        AppPaths::setDataFolder("");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

// The table starts with a UTF-8 byte order mark, which must not become part of the first heading.
// It also has CRLF line ends, a comma, doubled quotes and a line break inside quoted fields, and
// empty cells for missing translations.
const char* kTable =
    "\xEF\xBB\xBFterm,English,Chinese\r\n"
    "both,Both languages,两种语言\r\n"
    "english_only,Only English,\r\n"
    "chinese_only,,只有中文\r\n"
    "quoted,\"Tap, then hold\",\"说 \"\"你好\"\"\"\r\n"
    "two_lines,\"first\nsecond\",\r\n";

}  // namespace

TEST_F(LocalizationTest, TheShippedTableHasTheLoadingStepInChineseAndEnglish) {
    EXPECT_EQ(Localization::currentLanguage(), "English");
    EXPECT_EQ(Localization::getTerm("load_main_ui"), "Loading main interface");
    Localization::setCurrentLanguage("Chinese");
    EXPECT_EQ(Localization::currentLanguage(), "Chinese");
    EXPECT_EQ(Localization::getTerm("load_main_ui"), "正在加载主界面");
}

TEST_F(LocalizationTest, ATermFallsBackToEnglishThenToItself) {
    Localization::loadFromText(kTable, "test table");
    struct Case {
        const char* language;
        const char* term;
        const char* expected;
    };
    // An empty cell counts as missing, so "english_only" in Chinese gives the English text. The
    // fallback never goes the other way: "chinese_only" in English gives the term itself.
    const Case cases[] = {
        {"Chinese", "both", "两种语言"},
        {"English", "both", "Both languages"},
        {"Chinese", "english_only", "Only English"},
        {"Japanese", "both", "Both languages"},  // a language the table does not have
        {"English", "chinese_only", "chinese_only"},
        {"Chinese", "chinese_only", "只有中文"},
        {"Chinese", "absent", "absent"},
        {"English", "quoted", "Tap, then hold"},
        {"Chinese", "quoted", "说 \"你好\""},
        {"English", "two_lines", "first\nsecond"},
    };
    for (const Case& c : cases) {
        Localization::setCurrentLanguage(c.language);
        EXPECT_EQ(Localization::getTerm(c.term), c.expected) << c.language << " " << c.term;
    }
}

TEST_F(LocalizationTest, AMissingTermIsLoggedOnce) {
    Localization::loadFromText(kTable, "test table");
    LogCapture log;
    EXPECT_EQ(Localization::getTerm("no_such_term"), "no_such_term");
    EXPECT_EQ(Localization::getTerm("no_such_term"), "no_such_term");
    // This term has English text, so it must not add to the broader count below.
    Localization::getTerm("english_only");
    EXPECT_EQ(log.count("missing localization term \"no_such_term\""), 1);
    EXPECT_EQ(log.count("missing localization term"), 1);
}

TEST_F(LocalizationTest, BrokenRowsAreReportedAndTheRestIsKept) {
    LogCapture log;
    Localization::loadFromText(
        "term,English\n"
        "kept,First\n"
        "kept,Second\n"
        ",No term\n"
        "extra,Text,More\n"
        "open,\"never closed\n",
        "broken.csv");
    // The first definition of a term wins, and the later one is only reported.
    EXPECT_EQ(Localization::getTerm("kept"), "First");
    EXPECT_EQ(Localization::getTerm("extra"), "Text");
    EXPECT_EQ(log.count("broken.csv line 3: the term \"kept\" is already defined"), 1);
    EXPECT_EQ(log.count("broken.csv line 4: a row without a term"), 1);
    EXPECT_EQ(log.count("broken.csv line 5: more fields than languages"), 1);
    EXPECT_EQ(log.count("broken.csv line 6: a quoted field is never closed"), 1);
    // The row with the open quote is dropped whole, so its term reads as itself.
    EXPECT_EQ(Localization::getTerm("open"), "open");
}

TEST_F(LocalizationTest, WithoutATermsFileTermsReadAsThemselves) {
    // The folder is still empty, so there is no terms file to find.
    AppPaths::setAssetFolder(folder_.string());
    LogCapture log;
    EXPECT_EQ(Localization::getTerm("load_main_ui"), "load_main_ui");
    EXPECT_EQ(log.count("cannot read the localization terms"), 1);

    ASSERT_TRUE(FileIO::writeAtomic((folder_ / "terms.csv").string(),
                                    "term,English,Chinese\nload_main_ui,Loading,加载\n"));
    // An explicit load picks up the new file after the earlier failure.
    EXPECT_TRUE(Localization::load());
    EXPECT_EQ(Localization::getTerm("load_main_ui"), "Loading");
}
