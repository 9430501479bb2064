// The `laneclash balance` command: plays many autoplay races headless, in parallel child
// processes of this same binary, each in its own data folder, and writes the economy report.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct BalanceOptions {
    std::vector<std::string> modes;  // what --mode asked for, "all" already spread out
    int races = 0;                   // per seed
    int seeds = 1;                   // seeds 1..seeds
    std::string out;
    bool help = false;

    // args[0] is "balance". On a mistake returns nullopt with a one-line reason in *error.
    static std::optional<BalanceOptions> parse(const std::vector<std::string>& args,
                                               std::string* error);
    static const char* usage();
};

// Returns the exit status: 0 when every run played its races and the report was written, 1 when
// a run stopped early (the report is written from what was played) or the report could not be
// written, 2 for bad arguments.
int RunBalance(int argc, char** argv, std::ostream& out, std::ostream& err);
