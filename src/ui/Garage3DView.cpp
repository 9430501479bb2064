// The garage's preview stage.
#include "ui/Garage3DView.h"

#include "engine/core/GameObject.h"

// Switches one stage and its models on and off; the newest view built is the shared instance, and
// a dying view clears that pointer only while it still points to itself.
Garage3DView* Garage3DView::mInstance = nullptr;

Garage3DView::Garage3DView() {
    mInstance = this;
}

Garage3DView::~Garage3DView() {
    if (mInstance == this) mInstance = nullptr;
}

void Garage3DView::SetupVehicle(int index_car) {
    for (std::size_t i = 0; i < mPlayerVehicles.size(); ++i) {
        if (mPlayerVehicles[i]) mPlayerVehicles[i]->setActive(static_cast<int>(i) == index_car);
    }
}

void Garage3DView::onEnable() {
    if (m3DPoint) m3DPoint->setActive(true);
}

void Garage3DView::onDisable() {
    if (m3DPoint) m3DPoint->setActive(false);
}
