// DestoryCar: a volume that removes the car whose collider drives into it (the collider's
// parent object, so the car's collider sits on a child of the car).
#pragma once

#include "engine/core/Component.h"

class DestoryCar : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
