// SlowMotionTrigger: automatic physics off while inside, and a tenth of each frame stepped by hand.
#include "vehicles/SlowMotionTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr float kSlowMotionShare = 0.1f;  // of each frame's time
}  // namespace

void SlowMotionTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) SetSlowMotion(true);
}

void SlowMotionTrigger::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) SetSlowMotion(false);
}

void SlowMotionTrigger::update() {
    if (mIsUpdate)
        engine::PhysicsWorld::current().simulate(engine::Time::deltaTime() * kSlowMotionShare);
}

void SlowMotionTrigger::onDisable() {
    if (mIsUpdate) SetSlowMotion(false);
}

void SlowMotionTrigger::SetSlowMotion(bool on) {
    engine::PhysicsWorld::current().setAutoSimulation(!on);
    mIsUpdate = on;
}
