// An object running round a circuit once the circuit's follower is started, pushing aside the
// cars that meet it.
#include <gtest/gtest.h>

#include "engine/paths/CircuitFollower.h"
#include "engine/paths/WaypointCircuit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "modes/track/TrackPlayerPath.h"
#include "support/Scenario.h"

using engine::Vec3;

namespace {
// A square circuit of 40 m a side and a runner on it, its trigger volume on it.
struct CircuitScene {
    Scenario s;
    engine::CircuitFollower* follower = nullptr;
    TrackPlayerPath* runner = nullptr;

    // The corners are listed in running order: the first side goes up +z, the second along +x. The
    // distances and positions in the tests below depend on that order.
    CircuitScene() {
        std::vector<engine::Ref<engine::GameObject>> corners;
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 40}, Vec3{40, 0, 40}, Vec3{40, 0, 0}}) {
            engine::GameObject* w = s.object("corner");
            w->transform().setPosition(p);
            corners.emplace_back(w);
        }
        auto* circuit = s.object("Circuit")->addComponent<engine::WaypointCircuit>(corners);
        follower = s.object("Follower")->addComponent<engine::CircuitFollower>(circuit);
        engine::GameObject* o = s.object("Runner");
        // A trigger reports the overlap but pushes nothing by itself, so any speed a car picks up
        // comes from the runner's own code.
        o->addComponent<engine::BoxCollider>()->setTrigger(true);
        runner = o->addComponent<TrackPlayerPath>();
        runner->mCircuitFollower = follower;
    }
};
}  // namespace

TEST(TrackPlayerPath, RunsRoundTheCircuitOnlyOnceTheFollowerIsStarted) {
    CircuitScene c;
    // Until the follower is started the runner stays exactly at the origin, without even the small
    // lift it has while running.
    c.s.seconds(1.0f);
    EXPECT_EQ(c.runner->mDistance, 0.0f);
    EXPECT_EQ(c.runner->transform().position(), Vec3());

    c.follower->setStarted(true);
    c.s.seconds(10.0f);  // 5 m/s: 50 m, round the first corner
    EXPECT_NEAR(c.runner->mDistance, 50.0f, 0.1f);
    // 50 m is the whole 40 m first side plus 10 m of the second, so x is 10 and z is 40. The
    // corners lie at y 0 and the runner rides 0.1 m above them.
    const Vec3 at = c.runner->transform().position();
    EXPECT_NEAR(at.x, 10.0f, 0.1f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);
    EXPECT_NEAR(at.z, 40.0f, 1e-3f);
}

TEST(TrackPlayerPath, PushesOnlyCarsWithABody) {
    struct Case {
        const char* tag;
        bool body;
        bool pushed;
    };
    // The second case has no velocity to read; it only requires that a tagged car without a rigid
    // body gets through the contact frames.
    for (Case k :
         {Case{"Car", true, true}, Case{"Car", false, false}, Case{"Player", true, false}}) {
        CircuitScene c;
        engine::GameObject* car = c.s.object("Car");
        car->setTag(k.tag);
        car->transform().setPosition({0, 0, 10});
        car->addComponent<engine::BoxCollider>();
        engine::RigidBody* body = nullptr;
        if (k.body) {
            body = car->addComponent<engine::RigidBody>();
            body->setUseGravity(false);
        }
        // The car spends two frames 10 m away and is then put 0.5 m from the runner, so the
        // contact begins during the five frames that follow. The follower is never started here,
        // so the runner stays at the origin.
        c.s.frames(2);
        car->transform().setPosition({0, 0, 0.5f});
        c.s.frames(5);
        if (body) {
            EXPECT_EQ(body->velocity().length() > 1.0f, k.pushed) << k.tag;
        }
    }
}
