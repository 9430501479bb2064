// ADTestPanel: the developer ad panel: request a banner, show each ad kind, open the
// network's mediation test suite for a test device.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class ADTestPanel : public engine::Component {
  public:
    engine::Ref<engine::Text> mText;  // debug label, handed to the ad manager
    // The test-device identifier typed by the developer.
    engine::Ref<engine::InputField> mInputField;

    void OnClickBanner();
    void OnClickInterstitial();
    void OnClickReward();
    void OnClickClose();
    void OnClickTestSuite();

  protected:
    void start() override;
};
