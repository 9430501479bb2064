// PathPlayerFail: the path race's fail screen. It offers a revive by rewarded video for five
// seconds after the player's crash and, once the video has been watched, puts the player's car
// back on the path for a new countdown.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class PathPlayerFail : public engine::Component {
  public:
    static constexpr float kReviveOfferSeconds = 5.0f;
    static constexpr float kHideButtonSeconds = 0.1f;  // after the countdown ran out

    engine::Ref<engine::Image> mProgressBarImage;  // the countdown: fill 1 to 0
    engine::Ref<engine::Button> mOpenVideoButton;

    // Opens the fail screen; the player's car calls it three seconds after its first crash.
    void PlayerHaveFaid();
    void OnClickRelife();
    virtual void PlayRelifeVideoSuccess(const std::string& msg);
};
