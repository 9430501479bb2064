// The garage panel's layout: the vehicle cards, the preview, the buy and select buttons and
// the not-enough-money popup.
#pragma once

namespace engine {
class Transform;
}

class GaragePanel;
class MainUI;

GaragePanel* BuildGaragePanel(engine::Transform& canvas, MainUI& ui);
