// The in-race panel's look: its animator's states (racing display, fail screen, rank list and
// the arrest sequence's sub-panels) and the layouts of the street chase's sub-panels.
#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {
class Transform;
}

class GamingPanel;

// "ShowPanel" and "HidePanel" as every panel has them, each also closing the overlays, and
// "ReLife", "RankList", "UnderArrest", "AdmitGuilt", "EscapeArrest" and "WinLawsuit", each showing
// the body with its one overlay on top.
engine::AnimatorController GamingPanelController();

// The arrest popup, the admit-guilt and lawsuit-won sub-panels and the escape sub-panel, under
// the panel's body, handed to the panel. They start hidden.
void BuildStreetEndScreens(GamingPanel& gaming, engine::Transform& body);
