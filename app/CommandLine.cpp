// Parsing of the laneclash command line.
#include "CommandLine.h"

#include <random>
#include <string_view>
#include <vector>

#include "core/StartUp.h"
#include "engine/core/TextParse.h"

namespace {
// Far more races than a run could play (a race takes seconds even headless), and far from the
// ends of the counters that follow them.
constexpr int kMaxLevels = 1'000'000;
constexpr double kMaxSeconds = 86'400;  // a day of driving

// Joins the names with ", " for the --lang error, putting the separator before every name but the
// first; an empty list gives an empty string.
std::string JoinedLanguages() {
    std::string joined;
    for (const std::string& language : StartUp::Languages())
        joined += (joined.empty() ? "" : ", ") + language;
    return joined;
}
}  // namespace

// The numbers here are typed by hand: 1000000 repeats kMaxLevels, and the defaults for --levels
// and --seconds repeat the initial values in CommandLine, so they must be changed together. The
// balance command is listed here but parsed by BalanceOptions::parse; the parser below would call
// the word an unknown argument.
const char* CommandLine::usage() {
    return R"(usage: laneclash [options]
       laneclash save show  [--data-dir DIR]
       laneclash save check [--data-dir DIR]
       laneclash save list  [--data-dir DIR]
       laneclash save restore FILE [--data-dir DIR]
       laneclash ghost show [--level N] [--data-dir DIR]

Laneclash is a car game: race named opponents along a lane-switching path, escape the
police after a bank robbery, or win a waypoint track race.

options:
  --headless          run the game without a window or sound device (a machine
                      without a display needs it, or xvfb-run)
  --frames N          stop after N frames (with --headless: fixed 1/60 s frames)
  --seed S            seed of the random source (headless default 1; windowed runs and
                      new accounts draw a fresh one): same seed and input, same run
  --data-dir DIR      keep the player's data (save file, preferences, log) in DIR
                      (also: environment variable LANECLASH_DATA_DIR)
  --lang LANGUAGE     interface language, Chinese or English, for this run (the game
                      starts in Chinese, or in the language chosen in its settings)
  --scene NAME        start in another scene: Gallery (the look of everything the
                      engine draws and plays), PhysicsSandbox (bodies falling, sliding
                      and bouncing), VehicleDemo (the free drive arena)
  --screenshot FILE   render --frames frames (default 60) at 1/60 s in a window, write
                      the last one to FILE as PNG, and stop
  --autoplay          a bot plays: it picks the mode, presses start, races as a player
                      would and collects the reward (or escapes with the haul), prints
                      one line per level and stops
  --mode MODE         the race the bot plays: path (the default), street, track, or demo
                      (free drive in the vehicle arena, ramming police and big things)
  --levels N          how many levels the bot wins: path races to their collect button,
                      street chases to their escape, track races to their collect
                      button, 1 to 1000000 (default 1)
  --seconds S         how long the demo bot drives, in game seconds (default 60)
  --report-csv FILE   the path and street bots also append one CSV row per race's
                      end to FILE (mode, race, level, outcome, rank, money, seconds...)
  --ad-fill R         share of ad loads that find an ad, 0 to 1 (default 1)
  --ad-latency S      seconds an ad load takes (default 0.5)
  --ad-video S        seconds a shown ad plays (default 5)
  --ad-stall          shown videos never start (to see the 10-second timeout)
  --verbose           write the developer log to the terminal too (it always goes to
                      laneclash.log in the data folder)
  --help              show this text

commands:
  save show           print the decrypted account a launch would play as JSON (the save,
                      the copy recovery would restore, or a new account); changes nothing
  save check          exit 0 when the save file reads; otherwise exit 1 with the reason;
                      changes nothing
  save list           list the save, its backup and every copy kept beside it, each with
                      whether it reads with the save key in use, its level and money;
                      changes nothing
  save restore FILE   make FILE (a path, or a name from save list) the save, keeping the
                      current save as the backup; refuses a file that does not read
  ghost show          list the stored ghosts of your best finishes (mode, level, time,
                      frames, size, when recorded), or with --level N those of level N;
                      changes nothing
  balance --mode M --races N [--seeds K] --out DIR
                      the economy report: N autoplay races per seed (seeds 1..K, default
                      1) of mode M (path, street, track or all), run headless in
                      parallel, each in its own data folder under DIR; writes CSV,
                      PNG plots and index.html to DIR
)";
}

// Walks the arguments once, left to right, filling cl, and stops at the first mistake. No
// arguments at all gives the defaults, a normal game. An option given twice keeps its last value.
// Rules that join two options are checked after the loop, so the order in which they were typed
// does not matter.
std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string* error) {
    CommandLine cl;
    // Leaves out the program name, so argc must be at least 1. The views point into argv; what is
    // kept in cl is copied into strings.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Lets each branch report and leave in one statement; error may be null when the caller does
    // not want the reason.
    auto fail = [&](std::string message) -> std::optional<CommandLine> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop's own
        // step then passes it. At the end of the list it returns nothing and leaves i alone. It
        // does not look at the text: in "--data-dir --headless" the folder is "--headless".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Does not end the parsing, so a mistake further on is still reported. As command is
            // no longer Play, a "save" or "ghost" after it is an unknown argument, while "save
            // show --help" ends as Help.
            cl.command = Command::Help;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--frames") {
            auto v = value();
            auto n = v ? engine::parseInt(*v) : std::nullopt;
            if (!n || *n < 0) return fail("--frames needs a whole number of frames, 0 or more");
            cl.frames = *n;
        } else if (a == "--seed") {
            auto v = value();
            auto n = v ? engine::parseInt64(*v) : std::nullopt;
            // The number is read as signed and negatives are refused before the cast, since -1
            // would otherwise turn into the largest unsigned seed.
            if (!n || *n < 0) return fail("--seed needs a whole number, 0 or more");
            cl.seed = static_cast<std::uint64_t>(*n);
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            cl.dataDir = std::string(*v);
        } else if (a == "--lang" || a == "--scene" || a == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail(std::string(a) + " needs a value");
            if (a == "--lang") {
                // What is stored is the name KnownLanguage returns, not the text as typed.
                std::optional<std::string> language = StartUp::KnownLanguage(*v);
                if (!language)
                    return fail("there is no interface language \"" + std::string(*v) +
                                "\"; --lang takes one of: " + JoinedLanguages());
                cl.language = *language;
            } else if (a == "--scene") {
                cl.scene = std::string(*v);
            } else {
                cl.screenshot = std::string(*v);
            }
        } else if (a == "--ad-fill" || a == "--ad-latency" || a == "--ad-video") {
            auto v = value();
            auto n = v ? engine::parseDouble(*v) : std::nullopt;
            // The upper limit of 1 holds for the fill share alone: 1.5 is refused for --ad-fill
            // but accepted as seconds for the other two.
            if (!n || *n < 0 || (a == "--ad-fill" && *n > 1)) {
                return fail(std::string(a) + (a == "--ad-fill" ? " needs a number from 0 to 1"
                                                               : " needs seconds, 0 or more"));
            }
            (a == "--ad-fill" ? cl.ads.fillRate
                              : (a == "--ad-latency" ? cl.ads.loadLatency : cl.ads.videoLength)) =
                *n;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--levels") {
            auto v = value();
            auto n = v ? engine::parseInt64(*v) : std::nullopt;
            // Read as 64 bits and checked before the cast to int, so 3000000000 fails the range
            // test instead of wrapping to some other number.
            if (!n || *n < 1 || *n > kMaxLevels)
                return fail("--levels needs a whole number of levels from 1 to " +
                            std::to_string(kMaxLevels));
            cl.levels = static_cast<int>(*n);
        } else if (a == "--mode") {
            auto v = value();
            // This list also decides what the balance command can play, because AutoplayPlays
            // sends its mode names through this parser. "demo" is accepted here but is not among
            // the modes balance asks about.
            if (!v || (*v != "path" && *v != "street" && *v != "track" && *v != "demo"))
                return fail("--mode needs a race the bot can play: path, street, track or demo");
            cl.mode = std::string(*v);
        } else if (a == "--seconds") {
            auto v = value();
            auto n = v ? engine::parseDouble(*v) : std::nullopt;
            // Phrased as "not inside the range" so that a NaN, for which both comparisons are
            // false, is refused too.
            if (!n || !(*n >= 1 && *n <= kMaxSeconds))
                return fail("--seconds needs a number of seconds from 1 to " +
                            std::to_string(static_cast<int>(kMaxSeconds)));
            cl.seconds = *n;
        } else if (a == "--report-csv") {
            auto v = value();
            if (!v || v->empty()) return fail("--report-csv needs a file");
            cl.reportCsv = std::string(*v);
        } else if (a == "--ad-stall") {
            cl.ads.videoNeverStarts = true;
        } else if (a == "ghost" && cl.command == Command::Play) {
            // A command word counts only while command is still Play, so a second one falls
            // through to the last branch: "save show ghost show" fails with "unknown argument:
            // ghost".
            auto v = value();
            if (!v || *v != "show") return fail("ghost needs: show [--level N]");
            cl.command = Command::GhostShow;
        } else if (a == "--level") {
            auto v = value();
            auto n = v ? engine::parseInt(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--level needs a level number, 1 or more");
            // Only stored here; whether it fits the command is checked after the loop, since
            // --level may come before "ghost show".
            cl.ghostLevel = *n;
        } else if (a == "save" && cl.command == Command::Play) {
            auto v = value();
            if (v && *v == "show") {
                cl.command = Command::SaveShow;
            } else if (v && *v == "check") {
                cl.command = Command::SaveCheck;
            } else if (v && *v == "list") {
                cl.command = Command::SaveList;
            } else if (v && *v == "restore") {
                // A second call to value takes the file after the subcommand: in "save restore
                // old.sav" i moves from save to restore to old.sav.
                auto file = value();
                if (!file || file->empty()) return fail("save restore needs a file");
                // Set only once the file is known to be there, so SaveRestore always comes with a
                // non-empty restoreFile.
                cl.command = Command::SaveRestore;
                cl.restoreFile = std::string(*file);
            } else {
                return fail("save needs one of: show, check, list, restore FILE");
            }
        } else {
            return fail("unknown argument: " + std::string(a));
        }
    }
    // Both options are known only now, so the clash is found whichever came first.
    if (cl.screenshot && cl.headless) return fail("--screenshot needs a window; drop --headless");
    if (cl.ghostLevel && cl.command != Command::GhostShow)
        return fail("--level goes with ghost show");
    return cl;
}

// A seed given by the user wins, even 0, because the optional tells "not given" from zero.
// Otherwise a headless game gets 1 so that it can be repeated, and everything else, including a
// headless save command, draws at random. Each call then draws anew, so a caller that needs the
// seed twice must keep the first result.
std::uint64_t CommandLine::effectiveSeed() const {
    if (seed) return *seed;
    if (headless && command == Command::Play) return 1;
    std::random_device device;
    // random_device gives 32 bits at a time; one draw fills the upper half and the other the
    // lower. The cast must come before the shift, as shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
