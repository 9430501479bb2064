// The garage's layout.
#include "ui/GarageScreen.h"

#include "ui/AnimatedPanel.h"
#include "ui/GaragePanel.h"

// Places the garage's panel on the canvas and returns it, leaving the MainUI argument untouched.
GaragePanel* BuildGaragePanel(engine::Transform& canvas, MainUI&) {
    return PlacePanel<GaragePanel>(canvas, "GaragePanel");
}
