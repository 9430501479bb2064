// Table assets: the row convention with its stop-and-log rule, the whole-line mode, and the
// ConfigManager utilities and converter start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVConverter.h"
#include "core/ConfigManager.h"
#include "core/CsvTable.h"
#include "engine/core/Log.h"
#include "support/Scenario.h"

using Lines = std::vector<std::string>;

namespace {

// A garage-like table as the game's readers use it: line i fills prepared card i.
struct Card {
    std::string name;
    // Minus one marks a number that no row has written, so a skipped or stopped line can be told
    // from a parsed 0.
    int level = -1;
    float weight = -1.0f;
    float speed = -1.0f;
    int price = -1;
};

// Parses the whole table while it is constructed, so a test only has to look at the cards and at
// complete. A card whose line was skipped or never reached keeps its defaults.
struct Garage {
    std::vector<Card> cards;
    bool complete = false;

    Garage(std::size_t size, const std::string& table) : cards(size) {
        // The reader learns the size of the list here and stops before handing over a row that has
        // no card. The callback indexes without a check of its own, so this number has to stay
        // equal to cards.size().
        complete =
            CsvTable("Garage", 5).fillingList(cards.size()).read(table, [&](const CsvRow& row) {
                Card& card = cards[row.index()];
                // Columns are read from left to right and stored one at a time. When integer(4)
                // fails, name, level, weight and speed are already in the card and price still
                // holds -1.
                card.name = row.text(0);
                card.level = row.integer(1);
                card.weight = row.decimal(2);
                card.speed = row.decimal(3);
                card.price = row.integer(4);
            });
    }
};

}  // namespace

TEST(CsvTable, EmptyAssetIsOneEmptyLineThatNoFieldReaderAccepts) {
    EXPECT_EQ(CsvTable::lines(""), Lines{""});
    engine::LogCapture log;
    // Empty text gives one line with one empty field. That is fewer than the five required, so the
    // line is skipped rather than reported, and the read still counts as complete.
    Garage garage(3, "");
    EXPECT_TRUE(garage.complete);
    EXPECT_EQ(garage.cards[0].level, -1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(CsvTable, LineNeedsAtLeastTheTableFieldsAndSkippedLinesKeepTheirNumber) {
    // Line positions choose the cards: the second and third lines are skipped, yet "Bus" on the
    // fourth line still lands in cards[3]. The last line has no line end and must be read all the
    // same.
    Garage garage(5,
                  "Beetle,1,900,60,0\n"    // exactly five fields
                  "Van,2,1500,70\n"        // one fewer: skipped
                  "\n"                     // skipped
                  "Bus,3,3000,50,900,x\n"  // extra fields ignored
                  "Jeep , 4 ,\t1200.5 ,80, 2500 ");
    EXPECT_TRUE(garage.complete);
    EXPECT_EQ(garage.cards[0].name, "Beetle");
    EXPECT_EQ(garage.cards[1].level, -1);
    EXPECT_EQ(garage.cards[2].level, -1);
    EXPECT_EQ(garage.cards[3].name, "Bus");
    EXPECT_EQ(garage.cards[3].price, 900);
    // Text keeps its white space; numbers accept it around them.
    EXPECT_EQ(garage.cards[4].name, "Jeep ");
    EXPECT_EQ(garage.cards[4].level, 4);
    EXPECT_FLOAT_EQ(garage.cards[4].weight, 1200.5f);
    EXPECT_EQ(garage.cards[4].price, 2500);
}

TEST(CsvTable, WindowsLineEndsParseTrailingNumbersButStayOnTrailingText) {
    // The split is at the line feed alone, so the last field of the first line is "0\r", which the
    // number reader accepts. The final line feed leaves a third, empty line. It has too few fields
    // and is skipped before the limit of two cards matters.
    Garage garage(2, "Beetle,1,900,60,0\r\nVan,2,1500,70,4000\r\n");
    EXPECT_TRUE(garage.complete);
    EXPECT_EQ(garage.cards[1].price, 4000);

    Lines names;
    // The same line ends with a text column last: the carriage return is part of the field and
    // reaches the caller.
    CsvTable("Labels", 2).read("a,Alpha\r\nb,Beta\r\n", [&](const CsvRow& row) {
        names.push_back(row.text(1));
    });
    EXPECT_EQ(names, (Lines{"Alpha\r", "Beta\r"}));
}

TEST(CsvTable, BadNumberStopsTheReadAtItsLineKeepingEarlierRows) {
    struct Case {
        std::string secondLine;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"Van,2,1500,70,12x", "Garage: line 2, column 4: \"12x\" is not an integer"},
        {"Van,2,1500,70,", "Garage: line 2, column 4: \"\" is not an integer"},
        {"Van,2.5,1500,70,1", "Garage: line 2, column 1: \"2.5\" is not an integer"},
        {"Van,2,heavy,70,1", "Garage: line 2, column 2: \"heavy\" is not a decimal number"},
        {"Van,2,1500,7 0\r,1", "Garage: line 2, column 3: \"7 0\\r\" is not a decimal number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondLine);
        engine::LogCapture log;
        // Three cards are prepared and the third line is valid, so an empty name in cards[2] can
        // only mean that reading ended at line two.
        Garage garage(3, "Beetle,1,900,60,0\n" + c.secondLine + "\nBus,3,3000,50,900");
        EXPECT_FALSE(garage.complete);
        EXPECT_EQ(garage.cards[0].name, "Beetle");
        EXPECT_EQ(garage.cards[0].price, 0);
        // Fields before the bad one were stored as they were read; the bad one and later not.
        EXPECT_EQ(garage.cards[1].name, "Van");
        EXPECT_EQ(garage.cards[1].price, -1);
        EXPECT_EQ(garage.cards[2].name, "");
        // This has to be an assertion that ends the test, because the failure message below reads
        // the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(c.logged), 1) << log.lines()[0];
        EXPECT_EQ(log.count("error: "), 1);
    }
}

TEST(CsvTable, ColumnBeyondTheLineStopsTheRead) {
    engine::LogCapture log;
    int rows = 0;
    // One required field lets "a" qualify, so the failure comes from asking for column 1 and not
    // from the line being short. The counter rises before that request, and a value of 1 shows
    // that "b" was never visited.
    bool complete = CsvTable("Short", 1).read("a\nb", [&](const CsvRow& row) {
        ++rows;
        row.text(1);
    });
    EXPECT_FALSE(complete);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(log.count("Short: line 1, column 1: missing"), 1);
}

TEST(CsvTable, QualifyingLineBeyondThePreparedListStopsTheRead) {
    {
        engine::LogCapture log;
        // Index 2 of the third line equals the list size of 2, the first position out of range.
        // The two cards filled before it keep their values.
        Garage garage(2, "Beetle,1,900,60,0\nVan,2,1500,70,10\nBus,3,3000,50,900\n");
        EXPECT_FALSE(garage.complete);
        EXPECT_EQ(garage.cards[1].name, "Van");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("Garage: line 3 has no element to fill (the list holds 2)"), 1);
    }
    {
        // Lines past the list that do not qualify are skipped as usual.
        engine::LogCapture log;
        // After two full cards come an empty line, "end" and another empty line. The field count
        // is checked before the list limit, so none of them is an error.
        Garage garage(2, "Beetle,1,900,60,0\nVan,2,1500,70,10\n\nend\n");
        EXPECT_TRUE(garage.complete);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(CsvTable, TableThatBuildsAListTakesEveryQualifyingLine) {
    std::vector<std::size_t> indices;
    // Without fillingList there is no upper limit. The index still counts skipped lines: "y" is
    // the second accepted row but sits on the third line, so it gets 2, not 1.
    EXPECT_TRUE(CsvTable("Levels", 2).read("x,1\nskip\ny,2\nz,3", [&](const CsvRow& row) {
        indices.push_back(row.index());
    }));
    EXPECT_EQ(indices, (std::vector<std::size_t>{0, 2, 3}));
}

TEST(CsvTable, WholeLineModeKeepsEveryLineAsItIs) {
    // Commas, leading spaces and carriage returns all survive, and the closing line feed yields
    // one more empty entry.
    EXPECT_EQ(CsvTable::lines("Ann\n\nBob, Jr\r\n  Cy \n"),
              (Lines{"Ann", "", "Bob, Jr\r", "  Cy ", ""}));
    EXPECT_EQ(ConfigManager::getAllLine("Ann\n\nBob"), (Lines{"Ann", "", "Bob"}));
}

TEST(ConfigManagerText, CsvLineArrayJoinsQuotedRuns) {
    // Without quotation marks it is the plain comma split.
    for (std::string line : {"a,b,c", "", ",", "a,,b,", " x , y\r"}) {
        EXPECT_EQ(ConfigManager::getCSVLineArray(line), CsvTable::fields(line)) << line;
    }
    struct Case {
        std::string line;
        Lines fields;
    };
    // The line is first cut at commas. A piece with a mark opens a run and the next piece with a
    // mark closes it; the run is joined with commas and loses its marks. In the fourth case "b"
    // opens, c is carried along and "d" closes, giving b,c,d.
    const std::vector<Case> cases = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"\"x, y, z\"", {"x, y, z"}},
        {"a,\"b,c", {"a"}},                          // still open at the end: dropped
        {"a,\"b\",c,\"d\",e", {"a", "b,c,d", "e"}},  // "b" opens a run and does not close it
        {"a,\"b\"", {"a"}},
        {"a,x\"y\"z,\"w", {"a", "xyz,w"}},  // a mark anywhere in a piece counts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigManager::getCSVLineArray(c.line), c.fields) << c.line;
    }
}

TEST(ConfigManagerText, SplitStringByPatternIgnoringCase) {
    EXPECT_EQ(ConfigManager::getSplitString("1x2X3", "x"), (Lines{"1", "2", "3"}));
    EXPECT_EQ(ConfigManager::getSplitString("a, b;c", "[,;]\\s*"), (Lines{"a", "b", "c"}));
    // Neighbouring and trailing separators produce empty pieces, so the number of pieces is always
    // one more than the number of matches.
    EXPECT_EQ(ConfigManager::getSplitString("a,,b,", ","), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(ConfigManager::getSplitString("", ","), Lines{""});
    // An empty pattern matches before a, between a and b, and at the end. Three matches give four
    // pieces, the outer two empty.
    EXPECT_EQ(ConfigManager::getSplitString("ab", ""), (Lines{"", "a", "b", ""}));

    engine::LogCapture log;
    // An unclosed group cannot be compiled. The caller gets the input back as a single piece and
    // one log line, not an exception.
    EXPECT_EQ(ConfigManager::getSplitString("a(b", "("), Lines{"a(b"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("getSplitString: \"(\" is not a usable regular expression"), 1);
}

namespace {

class RecordingConverter : public CSVConverter {
  public:
    RecordingConverter(Lines& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void OnLoadedConverter() override { journal_.push_back(label_); }

  private:
    // Held by reference, so the journal has to live at least as long as the component may still be
    // called.
    Lines& journal_;
    std::string label_;
};

}  // namespace

TEST(ConfigManager, RunsItsConvertersInListOrderWhenCreated) {
    Scenario s;
    Lines journal;
    // Built like a scene: created moments wait until the whole tree is there.
    s.world.beginConstruction();
    engine::GameObject* tables = s.object("Config");
    // This component is added first and on another object, so neither creation order nor the
    // object tree could produce the expected sequence.
    auto* first = s.object("Vehicles")->addComponent<RecordingConverter>(journal, "first");
    auto* second = tables->addComponent<RecordingConverter>(journal, "second");
    auto* manager = tables->addComponent<ConfigManager>();
    // The list must be filled before endConstruction, which is when the manager walks it. Naming
    // one converter twice shows that repeats are run again and not merged.
    manager->mCSVConverterList = {second, first, second};
    // The instance slot is filled as soon as the component is added, while the converters still
    // wait.
    EXPECT_EQ(ConfigManager::mInstance, manager);
    EXPECT_TRUE(journal.empty());
    s.world.endConstruction();
    EXPECT_EQ(journal, (Lines{"second", "first", "second"}));

    s.frames(2);
    EXPECT_EQ(journal.size(), 3u);  // once, at creation only

    s.world.destroy(tables);
    // The slot is checked only after a frame has run, giving the destruction time to take effect.
    s.frames(1);
    EXPECT_EQ(ConfigManager::mInstance, nullptr);
}
