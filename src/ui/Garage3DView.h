// Garage3DView: the garage's 3D preview, a stage of vehicle models with its own camera. It
// sits on the garage's body, so the stage is up exactly while the garage is on screen.
#pragma once

#include <vector>

#include "engine/core/Component.h"

class Garage3DView : public engine::Component {
  public:
    static Garage3DView* mInstance;

    engine::Ref<engine::GameObject> m3DPoint;                      // the stage, models and camera
    std::vector<engine::Ref<engine::GameObject>> mPlayerVehicles;  // model i for card i

    Garage3DView();
    ~Garage3DView() override;

    // Shows model index_car alone; an index without a model shows none.
    void SetupVehicle(int index_car);

  protected:
    void onEnable() override;
    void onDisable() override;
};
