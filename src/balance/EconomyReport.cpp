// The economy report's sums over the bot's races.
#include "balance/EconomyReport.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/CsvTable.h"
#include "engine/core/FileIO.h"

namespace {
constexpr const char* kVehicleTable = "tables/Vehicles.csv";
// The reader is told to expect this many fields in a row; only the name and the price are kept.
constexpr std::size_t kVehicleFields = 5;  // name, level, weight, speed, price

// The pointers lead into run.rows, in row order, so they hold only while that run lives and its
// rows stay unchanged.
std::vector<const RaceReportRow*> Finishes(const SeedRun& run) {
    std::vector<const RaceReportRow*> rows;
    for (const RaceReportRow& row : run.rows) {
        if (row.outcome == "finish") rows.push_back(&row);
    }
    return rows;
}
}  // namespace

// An empty list means failure when the asset cannot be read or a line does not parse. Cars already
// gathered are dropped then, so a partial garage is never reported on. The error pointer may be
// null.
std::vector<GarageCar> ReadGarageCars(std::string* error) {
    std::optional<std::string> text = engine::FileIO::readAsset(kVehicleTable, error);
    if (!text) return {};
    std::vector<GarageCar> cars;
    const bool whole = CsvTable("Vehicles", kVehicleFields).read(*text, [&](const CsvRow& row) {
        cars.push_back({row.text(0), row.integer(4)});
    });
    if (!whole) {
        if (error) *error = std::string(kVehicleTable) + " has a line that does not read";
        return {};
    }
    return cars;
}

EconomyReport::EconomyReport(std::string mode, int racesPerSeed, std::vector<SeedRun> runs,
                             std::vector<GarageCar> cars)
    : mode_(std::move(mode)), racesPerSeed_(racesPerSeed), runs_(std::move(runs)) {
    // Each of the three sums reads runs_, so the runs must be in place first.
    summariseMoney();
    summariseAfford(cars);
    summariseRanksAndLevels();
}

// A revived crash still counts as a crash: 1 crash and 1 revive in 10 attempts give 0.2.
double EconomyReport::crashRate() const {
    const int all = attempts();
    return all == 0 ? 0.0 : static_cast<double>(crashes_ + revives_) / all;
}

// The share of crashes that ended in a revive: 3 revives beside 1 plain crash give 0.75.
double EconomyReport::reviveRate() const {
    const int crashed = crashes_ + revives_;
    return crashed == 0 ? 0.0 : static_cast<double>(revives_) / crashed;
}

double EconomyReport::meanSeconds() const {
    return finishes_ == 0 ? 0.0 : finishedSeconds_ / finishes_;
}

// Point i gathers the i-th finish of each seed, skipping crashes and revives. With finishes worth
// 100 and 300 in one seed and 200 in another, the first mean is 150 over two seeds and the second
// 300 over one.
void EconomyReport::summariseMoney() {
    for (const SeedRun& run : runs_) {
        const std::vector<const RaceReportRow*> finishes = Finishes(run);
        for (std::size_t i = 0; i < finishes.size(); ++i) {
            // As i climbs from 0 by ones, one push is enough. The extreme min and max give way to
            // the first amount.
            if (money_.size() <= i)
                money_.push_back({static_cast<int>(i) + 1, 0, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(), 0});
            MoneyPoint& point = money_[i];
            const auto money = static_cast<double>(finishes[i]->money);
            point.mean += money;
            point.min = std::min(point.min, money);
            point.max = std::max(point.max, money);
            ++point.seeds;
        }
    }
    for (MoneyPoint& point : money_)
        point.mean /= point.seeds;
}

// The money only grows (the bot buys nothing), so the first race whose money covers a price is
// when a player who saved up could buy that car.
void EconomyReport::summariseAfford(const std::vector<GarageCar>& cars) {
    // Stands for a price not reached; as the largest int it sorts behind every real race count.
    constexpr int kNever = std::numeric_limits<int>::max();
    for (const GarageCar& car : cars) {
        Afford afford{car, std::nullopt, std::nullopt, std::nullopt, 0};
        std::vector<int> perSeed;
        for (const SeedRun& run : runs_) {
            // A free car needs no race at all.
            int races = car.price <= 0 ? 0 : kNever;
            for (const RaceReportRow* row : Finishes(run)) {
                if (races != kNever) break;
                if (row->money >= car.price) races = row->race;
            }
            perSeed.push_back(races);
        }
        std::sort(perSeed.begin(), perSeed.end());
        for (int races : perSeed) {
            if (races != kNever) ++afford.seedsReaching;
        }
        if (!perSeed.empty()) {
            // The two middle entries, the same one when n is odd. Counts 4, 6, 9 and never give a
            // median of 7.5; 4, 6 and never give 6, with no slowest. As low cannot exceed high,
            // testing high alone keeps kNever out of the sum.
            const std::size_t n = perSeed.size();
            const int low = perSeed[(n - 1) / 2], high = perSeed[n / 2];
            if (high != kNever) afford.median = (low + high) / 2.0;
            if (perSeed.front() != kNever) afford.fastest = perSeed.front();
            if (perSeed.back() != kNever) afford.slowest = perSeed.back();
        }
        afford_.push_back(afford);
    }
}

void EconomyReport::summariseRanksAndLevels() {
    std::map<int, RankRow> ranks;
    std::map<std::string, std::size_t> levelIndex;
    std::vector<int> levelFinishes;
    for (const SeedRun& run : runs_) {
        for (const RaceReportRow& row : run.rows) {
            // The size before the push is the index the new row will take; a known name keeps its
            // old index.
            auto [it, added] = levelIndex.try_emplace(row.name, levels_.size());
            if (added) {
                levels_.push_back({row.name, row.level, 0, 0});
                levelFinishes.push_back(0);
            }
            // Taken after the push, which may move the vector's elements.
            LevelRow& level = levels_[it->second];
            ++level.attempts;
            if (row.outcome == "crash") ++crashes_;
            if (row.outcome == "revive") ++revives_;
            if (row.outcome != "finish") continue;
            ++finishes_;
            finishedSeconds_ += row.seconds;
            level.seconds += row.seconds;
            ++levelFinishes[it->second];
            // A finish without a positive rank still counts in the times above, but not in the
            // rank table.
            if (row.rank <= 0) continue;
            RankRow& rank = ranks[row.rank];
            rank.rank = row.rank;
            ++rank.races;
            rank.reward += static_cast<double>(row.reward);
            rank.score += static_cast<double>(row.score);
        }
    }
    // This must come before the sort, since levelFinishes matches levels_ by index. A level nobody
    // finished keeps 0 seconds.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (levelFinishes[i] > 0) levels_[i].seconds /= levelFinishes[i];
    }
    std::sort(levels_.begin(), levels_.end(),
              [](const LevelRow& a, const LevelRow& b) { return a.level < b.level; });
    // The map yields ranks in ascending order, and each entry holds at least one race, so the
    // divisions are sound.
    for (auto& [rank, row] : ranks) {
        row.reward /= row.races;
        row.score /= row.races;
        ranks_.push_back(row);
    }
}
