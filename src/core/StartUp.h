// StartUp: the start scene's one step. It names the data folder in the log, sets the interface
// language and hands over to the loading scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class StartUp : public engine::Component {
  public:
    static constexpr const char* kDefaultLanguage = "Chinese";
    // The preference-store key of the language the player chose in the settings.
    static constexpr const char* kLanguageKey = "Language";

    // The interface languages, as the term table's columns name them.
    static const std::vector<std::string>& Languages();
    // The language named so, whatever its letters' case; none for an unknown name.
    static std::optional<std::string> KnownLanguage(std::string_view name);
    // What a launch plays in: Chinese, unless the player chose another language in the
    // settings; the command line's choice over both.
    static std::string LaunchLanguage();

    // The language the player chose on the command line; it replaces the default at start.
    // Empty: the default.
    static void SetLanguageOverride(std::string language);

  protected:
    void start() override;
};
