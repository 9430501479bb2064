// The economy report over a small fixture of recorded races: two seeds that earn at different
// speeds, a crash, a revive and a car one seed never affords; and the files written from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "balance/EconomyReport.h"
#include "balance/ReportWriter.h"
#include "engine/core/FileIO.h"
#include "support/TempDataFolder.h"

namespace {
// A finished attempt as the recorder would log it. The score is 100 times the rank, so rank 2
// scores 200, and `money` is the balance after the race, which need not match the reward.
RaceReportRow Finish(int race, int rank, long long reward, long long money, double seconds) {
    return {"path",      race,   race,  "Levels/Path" + std::to_string(race),
            "finish",    rank,   6,     1,
            100L * rank, reward, money, seconds};
}

// An attempt that ended without a finish: rank, score and reward stay 0, the balance is carried
// over unchanged, and its 20 seconds must not leak into the duration averages.
RaceReportRow Crash(int race, const char* outcome, long long money) {
    return {"path", race,  race, "Levels/Path" + std::to_string(race), outcome, 0, 0, 0, 0,
            0,      money, 20};
}

// In rising price order; the tests compare `afford()` with this list index by index, so a new car
// needs its own row in the cases below.
const std::vector<GarageCar> kCars = {
    {"Starter", 0}, {"Cheap", 1000}, {"Middle", 2500}, {"Dear", 5000}, {"Dream", 100000}};

// Seed 1 earns 1000 a race, seed 2 earns 2500; seed 2 crashes once and is revived once.
EconomyReport Fixture() {
    // The balance grows by 1000 a race while the reward is only 500, so a report that summed
    // rewards instead of reading the balance would show the wrong money.
    SeedRun slow{
        1, {Finish(1, 2, 500, 1000, 60), Finish(2, 2, 500, 2000, 70), Finish(3, 2, 500, 3000, 80)}};
    // Five attempts but three races: the crash and the revive repeat the race number of the finish
    // that follows them.
    SeedRun fast{2,
                 {Crash(1, "crash", 0), Finish(1, 1, 1000, 2500, 50), Crash(2, "revive", 2500),
                  Finish(2, 1, 1000, 5000, 60), Finish(3, 1, 1000, 7500, 70)}};
    return EconomyReport("path", 3, {slow, fast}, kCars);
}
}  // namespace

// A balance equal to the price is enough: seed 1 holds exactly 1000 after race 1 and can buy
// Cheap, seed 2 holds exactly 2500 and can buy Middle.
TEST(EconomyReport, RacesToAffordGrowWithThePriceAndACarNoSeedReachesHasNone) {
    const EconomyReport report = Fixture();
    ASSERT_EQ(report.afford().size(), kCars.size());
    // An empty optional means that no number of races can be given, which differs from 0, a car
    // owned before the first race.
    struct Case {
        const char* car;
        std::optional<double> median;
        std::optional<int> fastest, slowest;
        int reaching;
    };
    // With two seeds the median is the mean of both, so Middle gives (1 + 3) / 2 = 2. If one seed
    // never gets there, the median and the slowest are empty while the fastest still stands.
    const Case cases[] = {
        {"Starter", 0.0, 0, 0, 2},                   // owned from the start
        {"Cheap", 1.0, 1, 1, 2},                     // both after the first race
        {"Middle", 2.0, 1, 3, 2},                    // seed 2 after 1, seed 1 after 3
        {"Dear", std::nullopt, 2, std::nullopt, 1},  // seed 1 never: the middle is unknown
        {"Dream", std::nullopt, std::nullopt, std::nullopt, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const EconomyReport::Afford& a = report.afford()[i];
        SCOPED_TRACE(cases[i].car);
        EXPECT_EQ(a.car.name, cases[i].car);
        EXPECT_EQ(a.median, cases[i].median);
        EXPECT_EQ(a.fastest, cases[i].fastest);
        EXPECT_EQ(a.slowest, cases[i].slowest);
        EXPECT_EQ(a.seedsReaching, cases[i].reaching);
    }
}

TEST(EconomyReport, MoneyRanksRatesAndDurationsCountOnlyWhatEachAttemptDid) {
    const EconomyReport report = Fixture();
    ASSERT_EQ(report.money().size(), 3u);
    // After race 1 the balances are 1000 and 2500, mean 1750. Counting seed 2's crash, with its
    // balance of 0, would pull this down.
    EXPECT_DOUBLE_EQ(report.money()[0].mean, 1750);  // crashed attempts are not races
    EXPECT_DOUBLE_EQ(report.money()[2].min, 3000);
    EXPECT_DOUBLE_EQ(report.money()[2].max, 7500);
    EXPECT_EQ(report.money()[2].seeds, 2);

    // Only ranks that were reached get a row, so the two crashed attempts with rank 0 must not add
    // a third.
    ASSERT_EQ(report.ranks().size(), 2u);
    EXPECT_EQ(report.ranks()[0].rank, 1);
    EXPECT_EQ(report.ranks()[0].races, 3);
    EXPECT_DOUBLE_EQ(report.ranks()[0].reward, 1000);
    EXPECT_DOUBLE_EQ(report.ranks()[1].score, 200);

    EXPECT_EQ(report.attempts(), 8);
    EXPECT_EQ(report.finishes(), 6);
    // The revived attempt counts as a crash too: 2 of 3 + 5 = 8 attempts.
    EXPECT_DOUBLE_EQ(report.crashRate(), 2.0 / 8);
    // Measured against the crashes, not the attempts: one of the two was revived.
    EXPECT_DOUBLE_EQ(report.reviveRate(), 0.5);
    // Finishes only: 60 + 70 + 80 from seed 1 and 50 + 60 + 70 from seed 2.
    EXPECT_DOUBLE_EQ(report.meanSeconds(), 390.0 / 6);
    ASSERT_EQ(report.levels().size(), 3u);
    EXPECT_EQ(report.levels()[0].name, "Levels/Path1");
    // Attempts include the crash here, though the mean time below takes only the finishes, (60 +
    // 50) / 2.
    EXPECT_EQ(report.levels()[0].attempts, 3);
    EXPECT_DOUBLE_EQ(report.levels()[0].seconds, 55);  // the crash's 20 s left out
}

// A seed without rows leaves nothing to divide by, so each rate has to come out as 0 and not as
// NaN.
TEST(EconomyReport, RunsThatRecordedNothingGiveEmptySumsAndZeroRates) {
    const EconomyReport report("street", 5, {SeedRun{1, {}}}, kCars);
    EXPECT_TRUE(report.money().empty());
    EXPECT_EQ(report.crashRate(), 0);
    EXPECT_EQ(report.reviveRate(), 0);
    EXPECT_EQ(report.afford()[0].median, 0.0);  // a free car needs no race
    EXPECT_FALSE(report.afford()[1].median);
}

TEST(EconomyReport, TheGarageTableGivesSixCarsWhosePricesRise) {
    std::string error;
    const std::vector<GarageCar> cars = ReadGarageCars(&error);
    // Stops the test before `front()` is called on a list that failed to load, and shows the
    // reader's reason.
    ASSERT_EQ(cars.size(), 6u) << error;
    EXPECT_EQ(cars.front().price, 0);
    for (std::size_t i = 1; i < cars.size(); ++i)
        EXPECT_GT(cars[i].price, cars[i - 1].price) << cars[i].name;
}

TEST(ReportWriter, WritesEveryFileThePageLinks) {
    TempDataFolder folder("balance");
    std::string error;
    // The note carries angle brackets on purpose, to see below that it reaches the page as text
    // and not as a tag.
    ASSERT_TRUE(
        ReportWriter::Write(folder.path(), {Fixture()}, {"path seed 3: stopped <early>"}, &error))
        << error;
    const std::optional<std::string> page = engine::FileIO::read(folder.path() + "/index.html");
    ASSERT_TRUE(page);
    for (const char* name : {"races.csv", "summary.csv", "path-money.csv", "path-money.png",
                             "path-afford.csv", "path-afford.png", "path-ranks.csv",
                             "path-ranks.png", "path-levels.csv", "path-levels.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/" + name));
        // The closing quote is part of the search, so a link to a longer name does not count.
        EXPECT_NE(page->find(std::string("href=\"") + name + "\""), std::string::npos);
    }
    EXPECT_NE(page->find("stopped &lt;early&gt;"), std::string::npos);  // notes are escaped
    const std::optional<std::string> afford =
        engine::FileIO::read(folder.path() + "/path-afford.csv");
    ASSERT_TRUE(afford);
    // The newlines on both sides pin the whole row: name, price, median with one decimal, fastest,
    // slowest, seeds reaching it. Unknown values are left as empty cells, as in the Dream row.
    EXPECT_NE(afford->find("\nMiddle,2500,2.0,1,3,2\n"), std::string::npos) << *afford;
    EXPECT_NE(afford->find("\nDream,100000,,,,0\n"), std::string::npos) << *afford;
}
