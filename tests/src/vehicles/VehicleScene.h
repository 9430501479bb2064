// What the vehicle tests share: a scene without gravity (the cars drive on no ground, so only
// their controllers and their hits move them), box cars and bodies, and the hit effects.
#pragma once

#include <string>

#include "content/HitEffectTemplates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "race/HitEffectManager.h"
#include "support/Scenario.h"

struct VehicleScene : Scenario {
    static constexpr float kCarMass = 1000.0f;

    VehicleScene() { engine::PhysicsWorld::current().setGravity({}); }

    // A 2 x 1 x 4 box body at `at`, upright and level like the designers' cars.
    engine::RigidBody* Body(const std::string& name, engine::Vec3 at, float mass,
                            const char* tag = "Untagged") {
        engine::GameObject* o = object(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize({2.0f, 1.0f, 4.0f});
        auto* body = o->addComponent<engine::RigidBody>();
        body->setMass(mass);
        body->setConstraints(engine::FreezeRotation | engine::FreezePositionY);
        return body;
    }

    template <class Controller>
    Controller& Car(engine::Vec3 at = {}) {
        engine::RigidBody* body = Body("Car", at, kCarMass, "Player");
        auto* car = body->gameObject().addComponent<Controller>();
        car->mRigidBody = body;
        return *car;
    }

    HitEffectManager& Effects() {
        return *HitEffectManagerTemplate().instantiate()->getComponent<HitEffectManager>();
    }
};
