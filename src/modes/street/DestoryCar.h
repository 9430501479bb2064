// DestoryCar: a volume that removes the traffic car whose collider drives into it (the car
// behind the collider: its object or the nearest ancestor holding a VehicleNormal).
#pragma once

#include "engine/core/Component.h"

class DestoryCar : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
