// BigThingHitSomeone: the wrecking volume of a heavy moving thing in the arena. The force car or
// a scene police car that it reaches loses control and is thrown, once: a car already out of
// control is left to tumble as it is.
#pragma once

#include "engine/core/Component.h"

class BigThingHitSomeone : public engine::Component {
  protected:
    void onTriggerEnter(engine::Collider& other) override;
};
