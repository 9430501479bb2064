// Panel triggers, button-click analytics and when the panel's buttons take clicks.
#include "ui/MainUI_Panel.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "services/AnalyticsManager.h"

namespace {
// Every live panel, so that one opening holds back the buttons of all of them.
std::vector<const MainUI_Panel*>& LivePanels() {
    static std::vector<const MainUI_Panel*> panels;
    return panels;
}
}  // namespace

MainUI_Panel::MainUI_Panel() {
    LivePanels().push_back(this);
}

MainUI_Panel::~MainUI_Panel() {
    std::erase(LivePanels(), this);
}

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

// A panel without an animator has nothing to fire, yet still knows whether it is going away.
void MainUI_Panel::OnSetTrigger(const std::string& trigger) {
    if (trigger == "HidePanel") mHidden = true;
    if (trigger == "ShowPanel") {
        mHidden = false;
        mOpenedAt = engine::Time::unscaledTime();
    }
    if (mAnimator) mAnimator->setTrigger(trigger);
}

bool MainUI_Panel::Opening() const {
    if (mOpenedAt < 0.0) return false;
    const double since = engine::Time::unscaledTime() - mOpenedAt;
    return since >= 0.0 && since < kOpeningSeconds;
}

bool MainUI_Panel::allowsClicks() const {
    const std::vector<const MainUI_Panel*>& panels = LivePanels();
    return !mHidden && std::none_of(panels.begin(), panels.end(),
                                    [](const MainUI_Panel* p) { return p->Opening(); });
}
