// The bots' race record: rows appended one by one read back as they were written, and a damaged
// record is refused with the line that does not read.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/RaceReport.h"
#include "engine/core/FileIO.h"
#include "support/TempDataFolder.h"

namespace {
// Twelve values, in the column order of a written row. The seconds have a fraction, so the read
// back also covers decimals.
const RaceReportRow kFinish{"path", 2,    2,   "Levels/Path2", "finish", 1, 16,
                            7,      3600, 500, 12600,          74.55};
// The comma in the name is deliberate: written as it stands, it would give this row thirteen
// fields instead of twelve.
const RaceReportRow kCrash{"street", 1, 1, "Street, 2", "crash", 0, 0, 0, 0, 0, 0, 6.8};
}  // namespace

TEST(RaceReport, AppendedRowsReadBackWithOneHeader) {
    TempDataFolder folder("report");
    const std::string path = folder.path() + "/races.csv";
    std::string error;
    ASSERT_TRUE(RaceReport::Append(path, kFinish, &error)) << error;
    ASSERT_TRUE(RaceReport::Append(path, kCrash, &error)) << error;
    const std::optional<std::string> text = engine::FileIO::read(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find(RaceReport::kHeader), 0u);
    // Searching from offset 1 skips the header at the start, so a hit would mean the second append
    // wrote it again.
    EXPECT_EQ(text->find(RaceReport::kHeader, 1), std::string::npos);
    const auto rows = RaceReport::Parse(*text, &error);
    ASSERT_TRUE(rows) << error;
    // Fatal on a wrong count, because the checks below index both rows.
    ASSERT_EQ(rows->size(), 2u);
    const RaceReportRow& f = (*rows)[0];
    EXPECT_EQ(f.mode, "path");
    EXPECT_EQ(f.name, "Levels/Path2");
    EXPECT_EQ(f.outcome, "finish");
    EXPECT_EQ(f.rank, 1);
    EXPECT_EQ(f.cars, 16);
    EXPECT_EQ(f.score, 3600);
    EXPECT_EQ(f.reward, 500);
    EXPECT_EQ(f.money, 12600);
    EXPECT_DOUBLE_EQ(f.seconds, 74.55);
    // The comma comes back as a space next to the one already there, hence two spaces.
    EXPECT_EQ((*rows)[1].name, "Street  2");  // a comma in a name would have split the row
    EXPECT_EQ((*rows)[1].outcome, "crash");
}

TEST(RaceReport, ADamagedRecordNamesTheLineThatDoesNotRead) {
    const std::string header = std::string(RaceReport::kHeader) + "\n";
    const std::string good = RaceReport::Format(kFinish) + "\n";
    struct Case {
        const char* what;
        std::string text;
        // Otherwise the start of the expected message.
        const char* error;  // empty: it reads
    };
    const Case cases[] = {
        {"a last line without its line feed", header + good + RaceReport::Format(kFinish), ""},
        {"no header", good, ""},
        {"a torn line", header + good + "path,3,3,Levels/Path3,fin\n", "line 3: has 5 fields"},
        {"a word for a number", header + "path,x,2,L,finish,1,16,7,3600,500,12600,7\n",
         "line 2: a number does not read"},
        {"an unknown outcome", header + "path,1,2,L,won,1,16,7,3600,500,12600,7\n",
         "line 2: unknown outcome \"won\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto rows = RaceReport::Parse(c.text, &error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(rows) << error;
        } else {
            EXPECT_FALSE(rows);
            // Position 0 makes this a prefix match, so the message may go on after the expected
            // text.
            EXPECT_EQ(error.find(c.error), 0u) << error;
        }
    }
}

TEST(RaceReport, AnUnwritableRecordIsAFailureWithTheReason) {
    TempDataFolder folder("report");
    std::string error;
    // The subfolder "missing" was never created, and Append must fail rather than create it.
    EXPECT_FALSE(RaceReport::Append(folder.path() + "/missing/races.csv", kFinish, &error));
    EXPECT_NE(error.find("missing/races.csv"), std::string::npos) << error;
}
