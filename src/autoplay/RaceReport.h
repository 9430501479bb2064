// RaceReport: the machine-readable record a bot keeps beside its human lines (--report-csv): one
// CSV row per attempt's end, appended as it happens, read back by the economy report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RaceReportRow {
    std::string mode;     // "path", "street", ... as --mode names it
    int race = 0;         // the race being played: races won before it + 1
    int level = 0;        // as the home screen counts it, from 1
    std::string name;     // the level's name ("Levels/Path2"); no commas
    std::string outcome;  // "finish", "crash" (back to the start) or "revive" (a crash revived)
    int rank = 0;         // 1 is first; 0 when the mode ranks nobody or the attempt did not finish
    int cars = 0;         // cars in the ranking; 0 when the mode ranks nobody
    int kills = 0;
    long long score = 0;
    long long reward = 0;  // what the attempt paid: the rank's reward, or the street's haul
    long long money = 0;   // the account's money after the attempt
    double seconds = 0;    // game time from the race's start to the attempt's end
};

class RaceReport {
  public:
    static constexpr std::string_view kHeader =
        "mode,race,level,name,outcome,rank,cars,kills,score,reward,money,seconds";

    static std::string Format(const RaceReportRow& row);
    // Appends the row to the file, writing the header first into a new or empty file. The line
    // goes out in one write, so a run killed between races leaves whole lines only.
    static bool Append(const std::string& path, const RaceReportRow& row, std::string* error);
    // The rows of a report's text; a missing last line feed is accepted (a run killed while
    // writing), anything else that is not a row is an error naming the line.
    static std::optional<std::vector<RaceReportRow>> Parse(std::string_view text,
                                                           std::string* error);
};
