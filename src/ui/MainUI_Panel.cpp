// Panel triggers and button-click analytics.
#include "ui/MainUI_Panel.h"

#include "engine/anim/Animator.h"
#include "services/AnalyticsManager.h"

// Forwards panel triggers to the animator and button clicks to analytics, doing nothing where
// either is absent.
void MainUI_Panel::OnButtonClick(const std::string& button_name) {
    if (AnalyticsManager::mInstance)
        AnalyticsManager::mInstance->Tracking_RichEvent("ButtonClick_" + button_name, button_name);
}

void MainUI_Panel::HidePanel() {
    OnSetTrigger("HidePanel");
}

void MainUI_Panel::ShowPanel() {
    OnSetTrigger("ShowPanel");
}

// The handler runs long after this call, so it owns the name and action; it holds a plain this, so
// the panel must outlive it.
std::function<void()> MainUI_Panel::Reported(std::string button_name,
                                             std::function<void()> action) {
    return [this, name = std::move(button_name), action = std::move(action)] {
        OnButtonClick(name);
        action();
    };
}

// A panel without an animator has nothing to fire.
void MainUI_Panel::OnSetTrigger(const std::string& trigger) {
    if (mAnimator) mAnimator->setTrigger(trigger);
}
