// StartUp: the start scene's one step. It names the data folder in the log, sets the interface
// language and hands over to the loading scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

class StartUp : public engine::Component {
  public:
    static constexpr const char* kDefaultLanguage = "Chinese";

    // The language the player chose on the command line; it replaces the default at start.
    // Empty: the default.
    static void SetLanguageOverride(std::string language);

  protected:
    void start() override;
};
