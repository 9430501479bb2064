// Physics stepped by hand: automatic stepping off and back on without a burst of steps, the
// pushes of a step against its length, and the reports of hand-made steps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// Counts the physics steps and the length each one read.
struct StepCount {
    std::vector<float> lengths;
    std::vector<double> times;  // Time::time() in each step
    void attachTo(Scenario& s) {
        s.object("Steps")->addComponent<EachStep>([this] {
            lengths.push_back(Time::deltaTime());
            times.push_back(Time::time());
        });
    }
};

}  // namespace

TEST(PhysicsManualStep, FramesStepNothingWhileOffAndTurningBackOnRunsNoBurst) {
    Scenario s;
    StepCount steps;
    steps.attachTo(s);
    RigidBody* rb = box(s, "Falling", {0, 10, 0})->addComponent<RigidBody>();
    PhysicsWorld& physics = PhysicsWorld::current();
    s.frames(2);
    ASSERT_FALSE(steps.lengths.empty());
    const float y = rb->transform().position().y;
    const std::size_t before = steps.lengths.size();

    physics.setAutoSimulation(false);
    s.seconds(2.0f);
    EXPECT_EQ(steps.lengths.size(), before);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y);

    // A step made meanwhile runs at the frame's time.
    physics.simulate(0.01f);
    EXPECT_DOUBLE_EQ(steps.times.back(), Time::time());

    physics.setAutoSimulation(true);
    s.frames(1);
    // One frame of 1/60 s holds at most one 0.02 s step, however long physics was off.
    EXPECT_LE(steps.lengths.size() - before, 2u);
    s.frames(2);
    // The steps' time goes on from the frame's, not from where physics stopped: a wait or a
    // delayed call started in a step lasts as long as anywhere else.
    EXPECT_NEAR(steps.times.back(), Time::time(), 0.02);
    s.seconds(1.0f);
    EXPECT_LT(rb->transform().position().y, y);
}

TEST(PhysicsManualStep, SimulateRunsStepsOfAtMostTheFixedLengthThroughTheComponents) {
    struct Case {
        float seconds;
        std::vector<float> lengths;
    };
    const Case cases[] = {
        {0.002f, {0.002f}}, {0.02f, {0.02f}}, {0.05f, {0.02f, 0.02f, 0.01f}},
        {0.0f, {}},         {-1.0f, {}},
    };
    for (const Case& c : cases) {
        Scenario s;
        StepCount steps;
        steps.attachTo(s);
        PhysicsWorld& physics = PhysicsWorld::current();
        physics.setAutoSimulation(false);
        s.frames(1);
        physics.simulate(c.seconds);
        ASSERT_EQ(steps.lengths.size(), c.lengths.size()) << c.seconds;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(steps.lengths[i], c.lengths[i], 1e-6f) << c.seconds;
    }
    // A very long call runs no more than a frame may.
    Scenario s;
    StepCount steps;
    steps.attachTo(s);
    PhysicsWorld::current().setAutoSimulation(false);
    s.frames(1);
    PhysicsWorld::current().simulate(100.0f);
    EXPECT_EQ(steps.lengths.size(), 17u);
}

// A force pushes as much per simulated second in short steps as in automatic ones; a blast gives
// the same kick whatever the step it goes into.
TEST(PhysicsManualStep, PushesDependOnSimulatedTimeNotOnTheStepLength) {
    auto run = [](float stepLength) {
        Scenario s;
        RigidBody* pushed = floatingBody(box(s, "Pushed", {0, 0, 0}));
        RigidBody* blown = floatingBody(box(s, "Blown", {50, 0, 0}));
        pushed->setMass(4.0f);
        blown->setMass(4.0f);
        s.object("Push")->addComponent<EachStep>([pushed] {
            pushed->addForce({0, 0, 40.0f});
        });  // 10 m/s^2
        PhysicsWorld& physics = PhysicsWorld::current();
        if (stepLength > 0.0f) physics.setAutoSimulation(false);
        s.frames(1);
        blown->addExplosionForce(1000.0f, {48, 0, 0}, 10.0f);
        for (int frame = 0; frame < 60; ++frame) {
            if (stepLength > 0.0f) physics.simulate(stepLength);
            s.frames(1);
        }
        return std::pair{pushed->velocity().z, blown->velocity().x};
    };
    const auto automatic = run(0.0f);  // 60 frames: 50 steps of 0.02 s
    EXPECT_NEAR(automatic.first, 10.0f, 0.3f);
    // The blast: 1000 N * (1 - 2 / 10) over one 0.02 s step on 4 kg.
    EXPECT_NEAR(automatic.second, 4.0f, 1e-3f);
    const auto slow = run(1.0f / 600.0f);  // a tenth of each frame: 0.1 s in all
    EXPECT_NEAR(slow.first, 1.0f, 0.03f);
    EXPECT_NEAR(slow.second, 4.0f, 1e-3f);
}

// The same crossing of a volume and a wall in hand-made steps a tenth as long: the same moments
// to both sides, in the same order, each once but the stays.
TEST(PhysicsManualStep, HandMadeStepsReportAsAutomaticOnes) {
    auto run = [](bool byHand) {
        Scenario s;
        GameObject* volume = box(s, "Volume", {0, 0, 0}, {2, 2, 2});
        volume->getComponent<Collider>()->setTrigger(true);
        box(s, "Wall", {4, 0, 0}, {1, 4, 4});
        GameObject* mover = box(s, "Mover", {-3, 0, 0});
        RigidBody* rb = floatingBody(mover);
        auto* log = mover->addComponent<ContactLog>();
        auto* volumeLog = volume->addComponent<ContactLog>();
        PhysicsWorld& physics = PhysicsWorld::current();
        physics.setAutoSimulation(!byHand);
        s.frames(1);
        rb->setVelocity({5, 0, 0});
        for (int frame = 0; frame < (byHand ? 1200 : 120); ++frame) {
            if (byHand) physics.simulate(Time::deltaTime() * 0.1f);
            s.frames(1);
        }
        std::vector<std::string> moments;
        for (ContactLog* l : {log, volumeLog}) {
            for (const ContactLog::Entry& e : l->entries) {
                if (e.moment != "stay" && e.moment != "collisionStay")
                    moments.push_back(e.moment + " " + e.other);
            }
        }
        return moments;
    };
    const std::vector<std::string> expected = {"enter Volume", "exit Volume", "collision Wall",
                                               "enter Mover", "exit Mover"};
    EXPECT_EQ(run(false), expected);
    EXPECT_EQ(run(true), expected);
}

TEST(PhysicsManualStep, AReportTurningAutomaticSteppingOffEndsTheFramesSteps) {
    Scenario s;
    StepCount steps;
    steps.attachTo(s);
    GameObject* volume = box(s, "Volume", {0, 0, 0}, {2, 2, 2});
    volume->getComponent<Collider>()->setTrigger(true);
    GameObject* mover = box(s, "Mover", {-1.55f, 0, 0});
    floatingBody(mover)->setVelocity({5, 0, 0});
    auto* log = volume->addComponent<ContactLog>();
    log->onTrigger = [](Collider&) { PhysicsWorld::current().setAutoSimulation(false); };

    // A frame of 0.1 s holds 5 steps; the mover reaches the volume in its first or second.
    s.world.runFrame(0.1f);
    ASSERT_EQ(log->count("enter"), 1);
    EXPECT_LE(steps.lengths.size(), 2u);
    const std::size_t ran = steps.lengths.size();
    for (int frame = 0; frame < 3; ++frame)
        s.world.runFrame(0.1f);
    EXPECT_EQ(steps.lengths.size(), ran);

    // Not from inside a step: the nested call is refused and that step goes on alone.
    s.object("Nested")->addComponent<EachStep>(
        [] { EXPECT_THROW(PhysicsWorld::current().simulate(0.02f), std::logic_error); });
    s.frames(1);
    PhysicsWorld::current().simulate(0.02f);
    EXPECT_EQ(steps.lengths.size(), ran + 1);
}
