// Start-up: log the data folder, choose the language, load the loading scene on its own.
#include "core/StartUp.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"

namespace {
std::string gLanguageOverride;

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

const std::vector<std::string>& StartUp::Languages() {
    static const std::vector<std::string> languages = {"Chinese", "English"};
    return languages;
}

std::optional<std::string> StartUp::KnownLanguage(std::string_view name) {
    for (const std::string& language : Languages()) {
        if (SameLetters(language, name)) return language;
    }
    return std::nullopt;
}

// A stored value the game does not know (an older or edited preference file) is passed over.
std::string StartUp::LaunchLanguage() {
    if (!gLanguageOverride.empty()) return gLanguageOverride;
    if (std::optional<std::string> chosen = KnownLanguage(engine::Prefs::getString(kLanguageKey)))
        return *chosen;
    return kDefaultLanguage;
}

void StartUp::SetLanguageOverride(std::string language) {
    gLanguageOverride = std::move(language);
}

void StartUp::start() {
    engine::Log::info("path: " + engine::AppPaths::dataFolder());
    engine::Localization::setCurrentLanguage(LaunchLanguage());
    world().scenes().loadSceneAsync("Scenes/LoadGame", engine::LoadMode::Single);
}
