// MainUI_Panel: the base of the home, garage, in-race and settings panels: an animated panel
// shown and hidden by the triggers "ShowPanel" and "HidePanel" whose buttons report their
// clicks to analytics.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class MainUI_Panel : public engine::Component {
  public:
    engine::Ref<engine::Animator> mAnimator;

    void OnButtonClick(const std::string& button_name);
    // A button's click handler: reports the click (OnButtonClick), then runs the action.
    std::function<void()> Reported(std::string button_name, std::function<void()> action);
    void HidePanel();
    void ShowPanel();
    void OnSetTrigger(const std::string& trigger);
};
