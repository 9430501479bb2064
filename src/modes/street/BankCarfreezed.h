// BankCarfreezed: a volume past the bank; the getaway car driving through it freezes the police
// cars that the break-out threw, so they lie where they landed.
#pragma once

#include "engine/core/Component.h"

class BankCarfreezed : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
