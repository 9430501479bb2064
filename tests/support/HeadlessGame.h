// The whole game as `laneclash --headless` runs it, in a fresh data folder: its services, its
// scenes and the first scene loading; optionally with the autoplay bot beside every scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "autoplay/PathAutoplay.h"
#include "engine/core/AppPaths.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "scenes/GameScenes.h"
#include "support/TempDataFolder.h"

struct HeadlessGame {
    std::optional<TempDataFolder> folder;
    engine::World world;
    engine::HeadlessDriver driver{world};
    PathAutoplay* bot = nullptr;

    // races > 0 adds the bot, to play that many races to their collect button. With `kept`, the
    // game is a later launch on that folder (what an earlier one left there), not a fresh one.
    explicit HeadlessGame(const std::string& tag, int races = 0, std::uint64_t seed = 1,
                          const TempDataFolder* kept = nullptr)
        : world({.seed = seed}) {
        if (kept) {
            engine::AppPaths::setDataFolder(kept->path());
            engine::Prefs::reload();
        } else {
            folder.emplace(tag);
        }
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
