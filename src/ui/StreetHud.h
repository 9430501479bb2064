// The street chase's controls on the in-race panel: the steering strip along the lower part of
// the screen and, over it, the first lesson's overlay with its tips and buttons.
#pragma once

namespace engine {
class Transform;
}

class GamingPanel;
class TipsControl;

// Under the panel's body, above the path race's drag area and beneath the end screens. The
// strip is handed to the panel (mGamingRocker); the lesson overlay becomes TipsControl's.
TipsControl* BuildStreetHud(GamingPanel& gaming, engine::Transform& body);
