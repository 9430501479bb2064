// The laneclash command line: what a player or a script asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ads/AdNetwork.h"

struct CommandLine {
    enum class Command { Play, SaveShow, SaveCheck, SaveList, SaveRestore, GhostShow, Help };

    Command command = Command::Play;
    bool headless = false;
    bool verbose = false;                   // the developer log on the terminal too
    std::optional<int> frames;              // headless: stop after this many frames
    std::optional<std::uint64_t> seed;      // none: 1 headless, else a fresh one per run
    std::string dataDir;                    // empty: environment variable or platform default
    std::string restoreFile;                // save restore: the file to make the save
    std::optional<int> ghostLevel;          // ghost show: only this level's ghosts
    std::string scene;                      // empty: the game's first scene
    std::string language;                   // empty: the game's own choice
    std::optional<std::string> screenshot;  // write this PNG after the frames and stop
    bool autoplay = false;                  // a bot plays the race and the run then stops
    std::string mode = "path";      // the race the bot plays: "path", "street", "track" or "demo"
    int levels = 1;                 // levels the bot plays to their end
    double seconds = 60;            // the free drive bot drives this long (game time)
    std::string reportCsv;          // the bot appends a CSV row per race here too
    engine::AdNetworkSettings ads;  // the simulated ad network's behaviour

    // Parses argv; on a mistake returns nullopt and puts a one-line reason in *error.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string* error);
    static const char* usage();
    // The seed this run uses.
    std::uint64_t effectiveSeed() const;
};
