// The whole game as `laneclash --headless` runs it, in a fresh data folder: its services, its
// scenes and the first scene loading; optionally with the autoplay bot beside every scene.
#pragma once

#include <cstdint>
#include <string>

#include "autoplay/PathAutoplay.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"
#include "support/TempDataFolder.h"

struct HeadlessGame {
    TempDataFolder folder;
    engine::World world;
    engine::HeadlessDriver driver{world};
    PathAutoplay* bot = nullptr;

    // races > 0 adds the bot, to play that many races to their collect button.
    explicit HeadlessGame(const std::string& tag, int races = 0, std::uint64_t seed = 1)
        : folder(tag), world({.seed = seed}) {
        GameServiceOptions headless;
        headless.headless = true;
        InstallGameServices(world, headless);
        RegisterGameScenes(world);
        world.scenes().loadSceneAsync(kFirstSceneName, engine::LoadMode::Single);
        if (races <= 0) return;
        engine::GameObject* holder = world.createObject("PathAutoplay");
        world.markSurviveSceneLoad(*holder);
        bot = holder->addComponent<PathAutoplay>(races);
    }
};
