// MainUI_Panel: the base of the home, garage, in-race and settings panels: an animated panel
// shown and hidden by the triggers "ShowPanel" and "HidePanel" whose buttons report their
// clicks to analytics. Its buttons take no click while it is hiding or hidden, nor while any
// panel is opening, so a quick second tap cannot act on a screen that is going away.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/ClickGate.h"

namespace engine {
class Animator;
}

class MainUI_Panel : public engine::ClickGate {
  public:
    MainUI_Panel();
    ~MainUI_Panel() override;
    MainUI_Panel(const MainUI_Panel&) = delete;
    MainUI_Panel& operator=(const MainUI_Panel&) = delete;

    // As long as the panels' show animation: a panel counts as opening this long (real time,
    // so a paused game does not hold it open) after "ShowPanel".
    static constexpr double kOpeningSeconds = 0.2;

    engine::Ref<engine::Animator> mAnimator;

    void OnButtonClick(const std::string& button_name);
    // A button's click handler: reports the click (OnButtonClick), then runs the action.
    std::function<void()> Reported(std::string button_name, std::function<void()> action);
    void HidePanel();
    void ShowPanel();
    void OnSetTrigger(const std::string& trigger);

    // Shown (or never hidden) and no panel opening.
    bool allowsClicks() const override;

  private:
    bool Opening() const;

    bool mHidden = false;
    double mOpenedAt = -1.0;  // unscaled seconds of the last "ShowPanel", -1 before it
};
