// laneclash: plays the game (in a window, or headless for scripts) and inspects the save file.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "CommandLine.h"
#include "SaveCommands.h"
#include "engine/core/AppPaths.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"

namespace {
std::atomic<bool> quitRequested{false};

void requestQuit(int) {
    quitRequested = true;
}

bool keepRunning(const CommandLine& cl, std::int64_t frame) {
    return !quitRequested && (!cl.frames || frame < *cl.frames);
}

int play(const CommandLine& cl) {
    engine::Log::openFile(engine::AppPaths::dataFolder() + "/laneclash.log");
    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);

    engine::World world({.seed = cl.effectiveSeed()});
    RegisterGameScenes(world);
    world.scenes().loadSceneAsync(kFirstSceneName, engine::LoadMode::Single);

    if (cl.headless) {
        engine::HeadlessDriver driver(world);
        for (std::int64_t frame = 0; keepRunning(cl, frame); ++frame)
            driver.runFrames(1);
    } else {
        // Real-time frames at 60 a second until the window layer takes over the loop.
        engine::Log::info("laneclash is running without a window; press Ctrl+C to quit");
        using Clock = std::chrono::steady_clock;
        const auto frameLength = std::chrono::microseconds(16667);
        auto last = Clock::now();
        for (std::int64_t frame = 0; keepRunning(cl, frame); ++frame) {
            std::this_thread::sleep_until(last + frameLength);
            auto now = Clock::now();
            world.runFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    engine::Log::info("laneclash stopped after " + std::to_string(world.clock().frameCount()) +
                      " frames");
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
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
    if (!cl->dataDir.empty()) engine::AppPaths::setDataFolder(cl->dataDir);
    try {
        switch (cl->command) {
            case CommandLine::Command::SaveShow:
                return RunSaveShow(std::cout, cl->effectiveSeed());
            case CommandLine::Command::SaveCheck:
                return RunSaveCheck(std::cout, std::cerr);
            default:
                return play(*cl);
        }
    } catch (const std::exception& e) {
        std::cerr << "laneclash: " << e.what() << "\n";
        return 1;
    }
}
