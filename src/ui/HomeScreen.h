// The home screen's layout: the home panel with its profile, showcase, buttons, the
// not-enough-money popup, the countdown and the settings popup, on a screen-space canvas laid
// out for a phone held upright (720 x 1280 reference pixels).
#pragma once

namespace engine {
class Transform;
}
class HomePanel;
class MainUI;

// The developer switch: LANECLASH_DEVELOPER=1 in the environment. Only then does the home
// screen carry the developer money panel.
bool DeveloperSwitchOn();

// Builds the home panel (with the settings popup it opens) under the canvas and hands both to
// the main interface (mHomePanel, mSettingPanel). The panel's animator knows "ShowPanel",
// "HidePanel", "ShowSetting", "HideSetting" and "HideCountDown".
HomePanel* BuildHomePanel(engine::Transform& canvas, MainUI& ui);
