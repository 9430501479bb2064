// Start-up: log the data folder, choose the language, load the loading scene on its own.
#include "core/StartUp.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"

namespace {
std::string gLanguageOverride;
}

void StartUp::SetLanguageOverride(std::string language) {
    gLanguageOverride = std::move(language);
}

void StartUp::start() {
    engine::Log::info("path: " + engine::AppPaths::dataFolder());
    engine::Localization::setCurrentLanguage(gLanguageOverride.empty() ? kDefaultLanguage
                                                                       : gLanguageOverride);
    world().scenes().loadSceneAsync("Scenes/LoadGame", engine::LoadMode::Single);
}
