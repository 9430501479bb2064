// LoadGame: the loading scene's first-frame step. With the account store and the audio manager
// in place it starts the loading bar, applies the sound switches, loads the main interface
// beside the loading scene and reports the load.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class LoadGame : public engine::Component {
  public:
    static LoadGame* mInstance;

    float mSpeed = 10.0f;  // handed to the loading panel: fractions of the bar per second

    // Set by the loading scene, which knows the panel and the analytics: core sits below both.
    std::function<void(float speed)> mStartLoadingBar;
    std::function<void()> mReportLoad;

    LoadGame();
    ~LoadGame() override;

  protected:
    void start() override;
};
