// EconomyReport: what the races of one mode, played by the bot over several seeds, say about
// the game's economy: money after each race, races needed to afford each garage car, reward and
// score per rank, crash and revive rates, and how long each level takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/RaceReport.h"

struct GarageCar {
    std::string name;
    long long price = 0;
};

// The garage's cars in the order it shows them, from its vehicle table; empty with the reason
// in *error when the table is missing or a line does not read.
std::vector<GarageCar> ReadGarageCars(std::string* error);

// One bot run: its seed and the rows it recorded, in order.
struct SeedRun {
    std::uint64_t seed = 0;
    std::vector<RaceReportRow> rows;
};

class EconomyReport {
  public:
    struct MoneyPoint {
        int race = 0;  // from 1
        double mean = 0, min = 0, max = 0;
        int seeds = 0;  // runs that got this far
    };
    struct Afford {
        GarageCar car;
        // Over every seed, a seed that never afforded the car counting as slowest; none when
        // that middle seed never afforded it. 0: affordable before the first race.
        std::optional<double> median;
        std::optional<int> fastest, slowest;  // slowest: none when some seed never got there
        int seedsReaching = 0;
    };
    struct RankRow {
        int rank = 0;
        int races = 0;
        double reward = 0, score = 0;  // means
    };
    struct LevelRow {
        std::string name;
        int level = 0;  // the first level number it was met at
        int attempts = 0;
        double seconds = 0;  // mean of finished attempts; 0 when none finished
    };

    EconomyReport(std::string mode, int racesPerSeed, std::vector<SeedRun> runs,
                  std::vector<GarageCar> cars);

    const std::string& mode() const { return mode_; }
    int racesPerSeed() const { return racesPerSeed_; }
    const std::vector<SeedRun>& runs() const { return runs_; }
    const std::vector<MoneyPoint>& money() const { return money_; }
    const std::vector<Afford>& afford() const { return afford_; }
    const std::vector<RankRow>& ranks() const { return ranks_; }
    const std::vector<LevelRow>& levels() const { return levels_; }
    int attempts() const { return finishes_ + crashes_ + revives_; }
    int finishes() const { return finishes_; }
    // Crashed attempts over all attempts, 0..1.
    double crashRate() const;
    // Crashes revived over all crashes, 0..1 (0 when nothing crashed).
    double reviveRate() const;
    // Mean seconds of a finished race.
    double meanSeconds() const;

  private:
    void summariseMoney();
    void summariseAfford(const std::vector<GarageCar>& cars);
    void summariseRanksAndLevels();

    std::string mode_;
    int racesPerSeed_ = 0;
    std::vector<SeedRun> runs_;
    std::vector<MoneyPoint> money_;
    std::vector<Afford> afford_;
    std::vector<RankRow> ranks_;
    std::vector<LevelRow> levels_;
    int finishes_ = 0, crashes_ = 0, revives_ = 0;
    double finishedSeconds_ = 0;
};
