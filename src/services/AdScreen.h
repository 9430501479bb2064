// AdScreen: what the player sees of the ad network — a shown ad as a full-screen overlay with
// its countdown and close button, banners as a strip at the top, and the mediation test suite
// as a list of the units and their states. It reads the network every frame; the network
// itself draws nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AdNetwork;
class Text;
}  // namespace engine

class AdScreen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mOverlay;    // the full-screen ad
    engine::Ref<engine::Text> mCountdown;        // "Reward in 3 s"
    engine::Ref<engine::Text> mUnit;             // which unit is showing
    engine::Ref<engine::GameObject> mClose;      // shown once the ad may be closed
    engine::Ref<engine::GameObject> mBanner;     // the top strip
    engine::Ref<engine::GameObject> mTestSuite;  // the mediation test suite
    engine::Ref<engine::Text> mTestSuiteLines;

    void OnClickClose();
    void OnClickCloseTestSuite();

  protected:
    void lateUpdate() override;

  private:
    engine::AdNetwork* network() const;
};

// Builds the ad screen on a canvas above everything else, kept alive across scene loads.
AdScreen* BuildAdScreen();
