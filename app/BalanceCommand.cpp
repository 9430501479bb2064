// The balance command: its arguments, the child runs and the report written from their records.
#include "BalanceCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "CommandLine.h"
#include "autoplay/RaceReport.h"
#include "balance/EconomyReport.h"
#include "balance/ReportWriter.h"
#include "engine/core/FileIO.h"
#include "engine/core/TextParse.h"

// Plays a batch of autoplay games as child processes of this same binary and turns their CSV
// records into an economy report. BalanceOptions::parse checks the arguments, RunBalance makes one
// Job per mode and seed, and RunAll launches them through Start and waits for them. The jobs
// vector is the shared state: the runner writes pid, status and failure into it, and Collect reads
// those with the files in the job's folder. It must be complete before RunAll, which keeps
// pointers to its elements, and Collect may run only after RunAll has returned. A run that failed
// or stopped early becomes a note, which still leaves a report but makes the exit status 1.
extern char** environ;

namespace {
// Start passes the race count on as --levels, so this must not exceed kMaxLevels in
// CommandLine.cpp, or the children would refuse their arguments. The usage text repeats both
// limits by hand.
constexpr int kMaxRaces = 100'000;
constexpr int kMaxSeeds = 1'000;
// Every race mode the report knows how to read; "all" is those the autoplay of this binary plays.
constexpr const char* kRaceModes[] = {"path", "street", "track"};

// Asks this binary's own command line, so a mode added to the autoplay is taken at once.
bool AutoplayPlays(const std::string& mode, std::string* why) {
    // CommandLine::parse takes writable char pointers, hence the local strings. It skips the first
    // entry as the program name, so "street" is tested as if "laneclash --mode street" had been
    // typed; nothing is launched.
    std::string program = "laneclash", flag = "--mode", value = mode;
    char* argv[] = {program.data(), flag.data(), value.data()};
    return CommandLine::parse(3, argv, why).has_value();
}

// One child run and its result. A run ended well only when failure is empty and status is 0; a
// child that never started or was killed keeps status -1 and has its reason in failure.
struct Job {
    std::string mode;
    int seed = 0;
    std::string folder;  // its data folder
    // Stays set after the child has ended, so it does not tell whether the run is still going.
    pid_t pid = -1;
    int status = -1;      // exit status; -1 until it ended
    std::string failure;  // why it could not start or ended badly
};

// Trailing line breaks are dropped first, so "a\nfailed\r\n\n" gives "failed". A file that cannot
// be read and one holding only line breaks both give an empty string, which Collect takes as
// nothing to quote.
std::string LastLine(const std::string& path) {
    std::optional<std::string> text = engine::FileIO::read(path);
    if (!text) return "";
    std::string t = *text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.pop_back();
    const std::size_t cut = t.rfind('\n');
    return cut == std::string::npos ? t : t.substr(cut + 1);
}

// The child's argv is a vector handed to posix_spawn: no shell reads it.
bool Start(Job& job, int races) {
    std::error_code ec;
    std::filesystem::remove_all(job.folder, ec);  // a fresh account, whatever an earlier run left
    std::filesystem::create_directories(job.folder, ec);
    if (ec) {
        job.failure = "cannot make " + job.folder + ": " + ec.message();
        return false;
    }
    // The child's bots append to the CSV file, so rows of an earlier run would mix with new ones
    // if the folder were not emptied first. Collect reads races.csv by that same name.
    std::vector<std::string> args = {"laneclash",
                                     "--headless",
                                     "--autoplay",
                                     "--mode",
                                     job.mode,
                                     "--levels",
                                     std::to_string(races),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--data-dir",
                                     job.folder,
                                     "--report-csv",
                                     job.folder + "/races.csv"};
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string stdoutPath = job.folder + "/stdout.txt",
                      stderrPath = job.folder + "/stderr.txt";
    // The child gets an empty standard input, so parallel runs cannot compete for the terminal's.
    // Its two output streams go to files in the job folder, which must exist by now because
    // O_CREAT makes a file but no folder. Collect quotes their last line when a run falls short.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // /proc/self/exe is the running binary itself, so the children match this build wherever it is
    // installed; the "laneclash" in args is only the name they see.
    const int rc = posix_spawn(&job.pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno, so the message is built from
    // rc.
    if (rc != 0) {
        job.failure = std::string("cannot start laneclash: ") + std::strerror(rc);
        // After a failed spawn the content of pid is unspecified, so it is put back to its unset
        // value.
        job.pid = -1;
        return false;
    }
    return true;
}

// At most `parallel` children at a time; returns when every job has ended.
void RunAll(std::vector<Job>& jobs, int races, int parallel) {
    // The running children by process id. The pointers lead into jobs, so the vector must not grow
    // or move while this function runs.
    std::map<pid_t, Job*> running;
    std::size_t next = 0;
    // With 5 jobs and parallel 2, two start at once, and each child that ends lets the next one
    // start until all five are done. With jobs to run, parallel must be at least 1: at 0 nothing
    // would start and the loop would never end.
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            Job& job = jobs[next++];
            // A job that cannot start takes no slot; its reason is already in failure and the
            // inner loop goes on to the next job.
            if (Start(job, races)) running[job.pid] = &job;
        }
        // Reached with nothing running only when the last jobs all failed to start. Waiting then
        // would fail for want of a child; going back to the loop condition ends the function.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal interrupted the wait and no child was reaped, so it is simply tried again.
            if (errno == EINTR) continue;
            for (auto& [id, job] : running)
                job->failure = std::string("lost track of the run: ") + std::strerror(errno);
            return;
        }
        auto it = running.find(pid);
        // Waiting for -1 takes whichever child of this process ends, so one that is not in the map
        // is passed over.
        if (it == running.end()) continue;
        Job& job = *it->second;
        running.erase(it);
        if (WIFEXITED(status)) {
            job.status = WEXITSTATUS(status);
        } else {
            // Without WUNTRACED a child that did not exit was ended by a signal. status stays -1
            // and Collect reports this text instead.
            job.failure = "killed by signal " + std::to_string(WTERMSIG(status));
        }
    }
}

// The rows the run recorded, and a note when it did not play all its races.
SeedRun Collect(const Job& job, int races, std::vector<std::string>& notes) {
    SeedRun run{static_cast<std::uint64_t>(job.seed), {}};
    const std::string label = job.mode + " seed " + std::to_string(job.seed);
    std::string why;
    if (std::optional<std::string> text = engine::FileIO::read(job.folder + "/races.csv", &why)) {
        if (auto rows = RaceReport::Parse(*text, &why)) {
            run.rows = std::move(*rows);
        } else {
            notes.push_back(label + ": its race record does not read (" + why + ")");
        }
    } else if (job.failure.empty()) {
        // Skipped when failure is set, since that reason is noted below and a run that never
        // started would otherwise get two notes.
        notes.push_back(label + ": no race record (" + why + ")");
    }
    // Only rows with the outcome "finish" count towards the races asked for; the others stay in
    // the rows for the report. With 10 races asked for, 12 rows of which 10 finished are complete,
    // while 9 finished give the note "9 of 10 races".
    const auto finished =
        std::count_if(run.rows.begin(), run.rows.end(),
                      [](const RaceReportRow& r) { return r.outcome == "finish"; });
    if (!job.failure.empty()) {
        notes.push_back(label + ": " + job.failure);
    } else if (job.status != 0 || finished < races) {
        // The child's last error line is the likeliest explanation; its normal output is used only
        // when there is none.
        std::string last = LastLine(job.folder + "/stderr.txt");
        if (last.empty()) last = LastLine(job.folder + "/stdout.txt");
        notes.push_back(label + ": " + std::to_string(finished) + " of " + std::to_string(races) +
                        " races, exit status " + std::to_string(job.status) +
                        (last.empty() ? "" : ": " + last));
    }
    return run;
}
}  // namespace

const char* BalanceOptions::usage() {
    return R"(usage: laneclash balance --mode MODE --races N [--seeds K] --out DIR

Plays N autoplay races for each seed 1..K (default 1) headless, one child run per core at a
time, each in its own data folder under DIR/runs (no player data is touched), and writes the
economy report to DIR: index.html, the plots as PNG and the numbers as CSV.

  --mode MODE   path, street, track, or all (every race mode this build's bot plays)
  --races N     races each seed plays to their end, 1 to 100000
  --seeds K     how many seeds, 1 to 1000 (default 1)
  --out DIR     the report's folder (made when missing)
)";
}

std::optional<BalanceOptions> BalanceOptions::parse(const std::vector<std::string>& args,
                                                    std::string* error) {
    BalanceOptions o;
    auto fail = [&](std::string message) -> std::optional<BalanceOptions> {
        if (error) *error = "balance: " + std::move(message);
        return std::nullopt;
    };
    std::string mode;
    bool hasRaces = false;
    // Starts at 1 because args[0] is the command's own name.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = i + 1 < args.size() ? &args[i + 1] : nullptr;
        // Reads the value after the option as a number from 1 to most. The range is tested on the
        // 64-bit number before the cast, so a huge value is refused instead of wrapping into
        // range. It steps i over the value even on failure, which is harmless as both callers then
        // return.
        auto count = [&](int most) -> std::optional<int> {
            auto n = v ? engine::parseInt64(*v) : std::nullopt;
            ++i;
            if (!n || *n < 1 || *n > most) return std::nullopt;
            return static_cast<int>(*n);
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so an unknown argument is still an error, but the checks for
            // missing options are skipped once help was asked for.
            o.help = true;
        } else if (a == "--mode") {
            if (!v) return fail("--mode needs path, street, track or all");
            mode = *v;
            ++i;
        } else if (a == "--races") {
            auto n = count(kMaxRaces);
            if (!n)
                return fail("--races needs a whole number from 1 to " + std::to_string(kMaxRaces));
            o.races = *n;
            hasRaces = true;
        } else if (a == "--seeds") {
            auto n = count(kMaxSeeds);
            if (!n)
                return fail("--seeds needs a whole number from 1 to " + std::to_string(kMaxSeeds));
            o.seeds = *n;
        } else if (a == "--out") {
            if (!v || v->empty()) return fail("--out needs a folder");
            o.out = *v;
            ++i;
        } else {
            return fail("unknown argument: " + a);
        }
    }
    if (o.help) return o;
    if (mode.empty()) return fail("--mode is missing (path, street, track or all)");
    if (!hasRaces) return fail("--races is missing");
    if (o.out.empty()) return fail("--out is missing");
    const bool known = std::any_of(std::begin(kRaceModes), std::end(kRaceModes),
                                   [&](const char* m) { return mode == m; });
    if (mode != "all" && !known)
        return fail("there is no race mode \"" + mode +
                    "\"; --mode takes path, street, track or all");
    // modes is filled in the order of kRaceModes, which is also the order of the reports. Under
    // "all" a mode the bot does not play is left out quietly, while one asked for by name is an
    // error.
    for (const char* m : kRaceModes) {
        if (mode != "all" && mode != m) continue;
        std::string why;
        if (AutoplayPlays(m, &why)) {
            o.modes.emplace_back(m);
        } else if (mode != "all") {
            return fail("the bot of this laneclash does not play " + mode + " (" + why + ")");
        }
    }
    return o;
}

int RunBalance(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<BalanceOptions> options =
        BalanceOptions::parse(std::vector<std::string>(argv, argv + argc), &error);
    if (!options) {
        err << "laneclash " << error << "\ntry: laneclash balance --help\n";
        return 2;
    }
    if (options->help) {
        out << BalanceOptions::usage();
        return 0;
    }
    // Read before any race is run, so a garage that cannot be read is reported at once and not
    // after a long batch.
    std::vector<GarageCar> cars = ReadGarageCars(&error);
    if (cars.empty()) {
        err << "laneclash balance: cannot read the garage's cars: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    const std::string folder = std::filesystem::absolute(options->out, ec).lexically_normal();
    if (!engine::FileIO::ensureFolder(folder, &error)) {
        err << "laneclash balance: " << error << "\n";
        return 1;
    }
    std::vector<Job> jobs;
    for (const std::string& mode : options->modes) {
        for (int seed = 1; seed <= options->seeds; ++seed) {
            Job& job = jobs.emplace_back();
            job.mode = mode;
            job.seed = seed;
            // Start deletes this folder before the run, so each job needs its own; mode and seed
            // together make it unique, as in runs/street-seed2.
            job.folder = folder + "/runs/" + mode + "-seed" + std::to_string(seed);
        }
    }
    // hardware_concurrency may return 0 when the number is not known; one child at a time is then
    // the fallback.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int parallel = std::min(cores, static_cast<int>(jobs.size()));
    const auto start = std::chrono::steady_clock::now();
    RunAll(jobs, options->races, parallel);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::string> notes;
    std::vector<EconomyReport> reports;
    for (const std::string& mode : options->modes) {
        std::vector<SeedRun> runs;
        // jobs was filled with seeds counting up within each mode, so the runs of a report are in
        // seed order.
        for (const Job& job : jobs) {
            if (job.mode == mode) runs.push_back(Collect(job, options->races, notes));
        }
        reports.emplace_back(mode, options->races, std::move(runs), cars);
    }
    if (!ReportWriter::Write(folder, reports, notes, &error)) {
        err << "laneclash balance: the report is not complete: " << error << "\n";
        return 1;
    }
    for (const std::string& note : notes)
        err << "laneclash balance: " << note << "\n";
    out << "balance: " << jobs.size() << " runs of " << options->races << " races in "
        << static_cast<int>(seconds + 0.5) << " s, " << parallel << " at a time on " << cores
        << " cores; report: " << folder << "/index.html\n";
    for (const EconomyReport& report : reports) {
        out << report.mode() << ": races to afford";
        for (const EconomyReport::Afford& a : report.afford()) {
            // The text stands when the car has no median; otherwise the number overwrites it, so
            // 14 prints as "14.0".
            char median[32] = "not within the races played";
            if (a.median) std::snprintf(median, sizeof median, "%.1f", *a.median);
            out << (&a == &report.afford().front() ? " " : ", ") << a.car.name << " " << median;
        }
        out << "\n";
    }
    return notes.empty() ? 0 : 1;
}
