// laneclash: plays the game (in a window, or headless for scripts) and inspects and restores the
// save file.
#include <atomic>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "BalanceCommand.h"
#include "CommandLine.h"
#include "GhostCommands.h"
#include "SaveCommands.h"
#include "autoplay/DemoAutoplay.h"
#include "autoplay/PathAutoplay.h"
#include "autoplay/StreetAutoplay.h"
#include "autoplay/TrackAutoplay.h"
#include "core/DataManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AlsaMessages.h"
#include "engine/platform/Application.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameScenes.h"
#include "scenes/VehicleDemoSetup.h"

namespace {
// Set by the signal handler and read by keepRunning before the next frame. It is atomic because a
// signal can arrive at any moment, in the middle of a frame too.
std::atomic<bool> quitRequested{false};

// Just sets the flag, since little else is allowed inside a signal handler. The loop then ends
// between two frames and play still prints its reports and returns a status.
void requestQuit(int) {
    quitRequested = true;
}

// The bot of the run, whichever mode it plays, as the run's end sees it.
struct Bot {
    // These functions hold a plain pointer to the bot's component, so they may be called only
    // while the World that play builds is alive.
    std::function<bool()> finished;
    std::function<std::string()> outcome;
    std::function<int()> won;
    // How many of the won levels did not reach the save; above zero it makes the run's exit status
    // 1.
    std::function<int()> unsaved;
    const char* levelsWord = "races collected";
};
// Stays empty in a run without autoplay, so keepRunning and play test it before use.
std::optional<Bot> bot;

// Why the account store would write nothing this run; the game does not go on then.
std::string saveRefused() {
    // Without a DataManager the answer is the empty string, which callers read as "not refused".
    return DataManager::mInstance ? DataManager::mInstance->ReadOnlyReason() : std::string();
}

// Asked before a frame runs, with the count of frames already run in the headless loop: with a
// limit of 3, frames 0, 1 and 2 run and the check at 3 stops. With no limit, the bot, a refused
// save or a signal ends the run.
bool keepRunning(const CommandLine& cl, std::int64_t frame) {
    if (bot && bot->finished()) return false;
    if (!saveRefused().empty()) return false;
    return !quitRequested && (!cl.frames || frame < *cl.frames);
}

// The bots name their counters differently, so the caller passes them as member pointers, while
// finished and outcome must exist under those names in T. The lambdas copy the pointer b, not the
// bot.
template <class T>
Bot Watch(T* b, const char* levelsWord, int (T::*won)() const, int (T::*unsaved)() const) {
    return {[b] { return b->finished(); }, [b] { return b->outcome(); },
            [b, won] { return (b->*won)(); }, [b, unsaved] { return (b->*unsaved)(); }, levelsWord};
}

// The bot lives beside every scene, from the first frame to its report.
void startAutoplay(engine::World& world, const CommandLine& cl) {
    // The demo has no counters to hand to Watch, so its Bot is built by hand: a drive cut short
    // counts as 0 won, a finished one as 1.
    if (cl.mode == "demo") {
        engine::GameObject* object = world.createObject("DemoAutoplay");
        // The first scene's load has already been asked for when this runs, and the bot's object
        // has to outlast that load and later ones.
        world.markSurviveSceneLoad(*object);
        auto* b = object->addComponent<DemoAutoplay>(static_cast<float>(cl.seconds));
        // One drive, done when its seconds are up; it saves nothing.
        bot = Bot{[b] { return b->finished(); }, [b] { return b->outcome(); },
                  [b] { return b->finished() ? 1 : 0; }, [] { return 0; }, "free drives"};
        return;
    }
    if (cl.mode == "street") {
        engine::GameObject* object = world.createObject("StreetAutoplay");
        world.markSurviveSceneLoad(*object);
        auto* b = object->addComponent<StreetAutoplay>(cl.levels);
        b->recordTo(cl.reportCsv);
        bot = Watch(b, "street levels won", &StreetAutoplay::levelsWon,
                    &StreetAutoplay::levelsUnsaved);
    } else if (cl.mode == "track") {
        engine::GameObject* object = world.createObject("TrackAutoplay");
        world.markSurviveSceneLoad(*object);
        auto* b = object->addComponent<TrackAutoplay>(cl.levels);
        b->recordTo(cl.reportCsv);
        bot = Watch(b, "track races collected", &TrackAutoplay::racesCollected,
                    &TrackAutoplay::racesUnsaved);
    } else {
        // Any mode other than demo, street and track ends up here.
        engine::GameObject* object = world.createObject("PathAutoplay");
        world.markSurviveSceneLoad(*object);
        auto* b = object->addComponent<PathAutoplay>(cl.levels);
        b->recordTo(cl.reportCsv);
        bot =
            Watch(b, "races collected", &PathAutoplay::racesCollected, &PathAutoplay::racesUnsaved);
    }
}

// Returns 1 when the window cannot open or the capture fails, otherwise 0. Either way play goes on
// to its save and bot reports, which can still turn a 0 into 1.
int runWindowed(engine::World& world, const CommandLine& cl) {
    engine::WindowConfig config;
    config.fitToDesktop = !cl.screenshot;  // a capture is always the full 720 x 1280
    std::unique_ptr<engine::Application> app;
    try {
        // Only the construction is inside the try, so an exception thrown later, while frames run,
        // passes through to the handler in main.
        app = std::make_unique<engine::Application>(world, config);
    } catch (const std::exception& e) {
        std::cerr << "laneclash: cannot open a window (" << e.what()
                  << "); run with --headless, or under xvfb-run\n";
        return 1;
    }
    if (cl.screenshot) {
        std::string error;
        // Here the frames option says when to capture, 60 if not given, and keepRunning is not
        // consulted.
        if (!app->captureAfterFrames(*cl.screenshot, cl.frames.value_or(60), &error)) {
            std::cerr << "laneclash: " << error << "\n";
            return 1;
        }
        engine::Log::info("screenshot written to " + *cl.screenshot);
        return 0;
    }
    app->run([&](std::int64_t frame) { return keepRunning(cl, frame); });
    return 0;
}

// Returns 2 when the game cannot be started as asked (no display, unknown scene), 1 when the run
// failed or fell short, and 0 otherwise.
int play(const CommandLine& cl) {
    // Before anything starts: without a display the window would open nowhere to be seen.
    if (std::string why; !cl.headless && !engine::Window::videoAvailable(&why)) {
        std::cerr << "laneclash: no display to open a window on (" << why
                  << "); run it under xvfb-run (xvfb-run -a laneclash ...) or with --headless\n";
        return 2;
    }
    // main has set the data folder by now, so the log lands in the folder given on the command
    // line.
    engine::Log::openFile(engine::AppPaths::dataFolder() + "/laneclash.log");
    if (!cl.verbose) engine::Log::setEchoLevel(engine::LogLevel::Error);
    if (!cl.headless) engine::AlsaMessages::sendToLog();
    // Installed before the world is built: a signal during loading is remembered and stops the run
    // at the first keepRunning check.
    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);

    engine::World world({.seed = cl.effectiveSeed()});
    engine::AdNetworkSettings ads = cl.ads;
    // The ads get the same seed as the world, so one number fixes both.
    ads.seed = cl.effectiveSeed();
    InstallGameServices(world, {.headless = cl.headless, .ads = ads, .language = cl.language});
    RegisterGameScenes(world);
    const std::string first = cl.scene.empty() ? std::string(kFirstSceneName) : cl.scene;
    // Has to come after RegisterGameScenes, which fills the list this looks in.
    if (!world.scenes().isRegistered(first)) {
        std::cerr << "laneclash: there is no scene named \"" << first << "\"; --scene takes "
                  << kGallerySceneName << ", " << kPhysicsSandboxSceneName << " or "
                  << kVehicleDemoSceneName << " (without it the game starts in " << kFirstSceneName
                  << ")\n";
        return 2;
    }
    world.scenes().loadSceneAsync(first, engine::LoadMode::Single);
    if (cl.autoplay) startAutoplay(world, cl);

    int status = 0;
    if (cl.headless) {
        engine::HeadlessDriver driver(world);
        for (std::int64_t frame = 0; keepRunning(cl, frame); ++frame)
            driver.runFrames(1);
    } else {
        status = runWindowed(world, cl);
    }
    // keepRunning stops the loop for a refused save without saying why, so the reason is asked for
    // again here and the status becomes 1 even if the window closed normally.
    if (const std::string refused = saveRefused(); !refused.empty()) {
        std::cerr << "laneclash: " << refused
                  << "\nlaneclash: not starting, so that no save file is overwritten; "
                     "`laneclash save list` shows the save files\n";
        status = 1;
    }
    if (bot) {
        if (const std::string outcome = bot->outcome(); !outcome.empty())
            std::cout << outcome << std::endl;
        // Reaching the wanted count is not enough: a win that was not saved fails the run.
        if (bot->unsaved() > 0) {
            std::cout << "autoplay: " << bot->unsaved() << " of " << bot->won() << " "
                      << bot->levelsWord << " were not saved" << std::endl;
            status = 1;
        }
        // With 5 levels asked for and a signal after 3, this prints "3 of 5" and the status is 1.
        if (bot->won() < cl.levels) {
            std::cout << "autoplay: " << bot->won() << " of " << cl.levels << " " << bot->levelsWord
                      << " before the run stopped" << std::endl;
            status = 1;
        }
    }
    engine::Log::info("laneclash stopped after " + std::to_string(world.clock().frameCount()) +
                      " frames");
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    // Handled before CommandLine::parse, which therefore does not see this command's options.
    // Shifting by one makes "balance" the argv[0] of RunBalance.
    if (argc > 1 && std::string_view(argv[1]) == "balance")
        return RunBalance(argc - 1, argv + 1, std::cout, std::cerr);
    std::string error;
    std::optional<CommandLine> cl = CommandLine::parse(argc, argv, &error);
    if (!cl) {
        std::cerr << "laneclash: " << error << "\ntry: laneclash --help\n";
        return 2;
    }
    if (cl->command == CommandLine::Command::Help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    // Must come before the commands below, as play opens its log in this folder.
    if (!cl->dataDir.empty()) engine::AppPaths::setDataFolder(cl->dataDir);
    try {
        switch (cl->command) {
            case CommandLine::Command::SaveShow:
                return RunSaveShow(std::cout, std::cerr, cl->effectiveSeed());
            case CommandLine::Command::SaveCheck:
                return RunSaveCheck(std::cout, std::cerr);
            case CommandLine::Command::SaveList:
                return RunSaveList(std::cout, std::cerr);
            case CommandLine::Command::SaveRestore:
                return RunSaveRestore(cl->restoreFile, std::cout, std::cerr);
            case CommandLine::Command::GhostShow:
                return RunGhostShow(cl->ghostLevel, std::cout, std::cerr);
            default:
                return play(*cl);
        }
    } catch (const std::exception& e) {
        std::cerr << "laneclash: " << e.what() << "\n";
        return 1;
    }
}
