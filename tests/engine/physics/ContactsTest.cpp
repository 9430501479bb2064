// Collision reports: when a pair starts and keeps touching, who hears of it, contact points and
// normals, sleeping stacks, and reports that destroy or disable what they report on.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

TEST(PhysicsContacts, FrozenBodiesRidingParentsReportOneEnterEachWithOpposedNormals) {
    Scenario s;
    GameObject* lane = s.object("Lane");
    lane->transform().setPosition({-3.0f, 0.0f, 0.0f});
    lane->addComponent<Slider>(Vec3{2.0f, 0.0f, 0.0f});
    GameObject* bodyA = s.object("BodyA", &lane->transform());
    auto* rbA = bodyA->addComponent<RigidBody>();
    rbA->setConstraints(FreezeAll);
    GameObject* shellA = box(s, "ShellA", {-3.0f, 0.0f, 0.0f}, Vec3::one(), &bodyA->transform());
    auto* logShellA = shellA->addComponent<ContactLog>();
    auto* logBodyA = bodyA->addComponent<ContactLog>();

    GameObject* bodyB = box(s, "BodyB", {0.0f, 0.0f, 0.0f});
    bodyB->addComponent<RigidBody>()->setConstraints(FreezeAll);
    auto* logB = bodyB->addComponent<ContactLog>();

    s.seconds(2.0f);

    ASSERT_EQ(logShellA->count("collision"), 1);
    ASSERT_EQ(logBodyA->count("collision"), 1);
    ASSERT_EQ(logB->count("collision"), 1);
    EXPECT_EQ(logShellA->first("collision")->other, "BodyB");
    EXPECT_EQ(logB->first("collision")->other, "ShellA");
    EXPECT_EQ(shellA->getComponent<Collider>()->attachedRigidBody(), rbA);
    // Contact begins when the faces meet: lane at -1 after one second.
    EXPECT_NEAR(logB->first("collision")->step, 50, 2);
    ASSERT_FALSE(logShellA->first("collision")->contacts.empty());
    ASSERT_FALSE(logB->first("collision")->contacts.empty());
    for (const ContactPoint& p : logShellA->first("collision")->contacts)
        EXPECT_LT(p.normal.x, -0.9f);  // from B toward A
    for (const ContactPoint& p : logB->first("collision")->contacts)
        EXPECT_GT(p.normal.x, 0.9f);
    // The frozen body rode its parent the whole way and was not pushed.
    EXPECT_NEAR(bodyA->transform().position().x, lane->transform().position().x, 1e-4f);
    EXPECT_NEAR(bodyB->transform().position().x, 0.0f, 1e-5f);
}

TEST(PhysicsContacts, DroppedBoxTouchesGroundOnceAndFallsAsleep) {
    Scenario s;
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* crate = box(s, "Crate", {0.0f, 1.5f, 0.0f});
    auto* rb = crate->addComponent<RigidBody>();
    auto* log = crate->addComponent<ContactLog>();

    bool slept = false;
    int frames = 0;
    for (; frames < 6 * 60 && !slept; ++frames) {
        s.frames(1);
        slept = rb->isSleeping();
    }

    EXPECT_TRUE(slept);
    // Half a second to land, then asleep after 0.4 s at rest: well inside 1.5 s.
    EXPECT_LT(frames, 90);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    ASSERT_EQ(log->count("collision"), 1);
    const auto* hit = log->first("collision");
    EXPECT_EQ(hit->other, "Ground");
    ASSERT_FALSE(hit->contacts.empty());
    EXPECT_GT(hit->contacts.front().normal.y, 0.9f);  // from the ground up into the crate
    EXPECT_NEAR(hit->contacts.front().point.y, 0.0f, 0.05f);

    crate->transform().setPosition({0.0f, 3.0f, 0.0f});
    s.frames(2);
    EXPECT_FALSE(rb->isSleeping());  // a teleport wakes the body
    EXPECT_LT(crate->transform().position().y, 3.0f);
}

// Bodies resting on one another share an island: they fall asleep together, and waking one
// wakes the other. Static colliders stand between them in the world's order, and one of those
// goes before the stack settles, which reorders the world's objects.
TEST(PhysicsContacts, AStackFallsAsleepAndWakesAsOne) {
    Scenario s;
    GameObject* early = box(s, "Early", {30.0f, 0.0f, 0.0f});
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* lower = box(s, "Lower", {0.0f, 0.5f, 0.0f});
    auto* lowerBody = lower->addComponent<RigidBody>();
    box(s, "Between", {-30.0f, 0.0f, 0.0f});
    GameObject* upper = box(s, "Upper", {0.0f, 1.5f, 0.0f});
    auto* upperBody = upper->addComponent<RigidBody>();
    GameObject* loner = box(s, "Loner", {8.0f, 0.5f, 0.0f});
    auto* lonerBody = loner->addComponent<RigidBody>();
    s.frames(2);
    destroy(early);

    s.seconds(2.0f);
    ASSERT_TRUE(lowerBody->isSleeping());
    ASSERT_TRUE(upperBody->isSleeping());
    ASSERT_TRUE(lonerBody->isSleeping());

    upperBody->addForce({0.5f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    s.frames(2);
    EXPECT_FALSE(upperBody->isSleeping());
    EXPECT_FALSE(lowerBody->isSleeping());  // woken with its island
    EXPECT_TRUE(lonerBody->isSleeping());   // an island of its own
}

TEST(PhysicsContacts, KinematicPusherReportsOnlyAgainstDynamicBodies) {
    Scenario s;
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* pusher = box(s, "Pusher", {-3.0f, 0.5f, 0.0f});
    auto* pusherBody = pusher->addComponent<RigidBody>();
    pusherBody->setKinematic(true);
    pusher->addComponent<EachStep>([pusherBody] {
        pusherBody->movePosition(pusherBody->transform().position() +
                                 Vec3{3.0f * Time::deltaTime(), 0.0f, 0.0f});
    });
    auto* pusherLog = pusher->addComponent<ContactLog>();
    GameObject* crate = box(s, "Crate", {0.0f, 0.5f, 0.0f});
    crate->addComponent<RigidBody>()->setMass(5.0f);
    Collision seen;
    auto* crateLog = crate->addComponent<ContactLog>();
    crateLog->onEnter = [&](const Collision& c) {
        if (c.gameObject == pusher) seen = c;
    };

    s.seconds(2.0f);

    EXPECT_EQ(pusherLog->count("collision"), 1);
    EXPECT_EQ(pusherLog->first("collision")->other, "Crate");
    EXPECT_GT(pusherLog->count("collisionStay"), 0);
    for (const auto& e : pusherLog->entries)
        EXPECT_EQ(e.other, "Crate");             // never the ground, static to a kinematic body
    EXPECT_EQ(crateLog->count("collision"), 2);  // the ground once, the pusher once
    EXPECT_EQ(seen.rigidBody, pusherBody);
    EXPECT_LT(seen.relativeVelocity.x, -2.5f);  // the crate's velocity minus the pusher's
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 0.05f);
    EXPECT_GT(crate->transform().position().x, 3.4f);
}

// The steps at which the log heard stay from `other`, checking each one's normals on the way.
static std::vector<int> stayStepsFrom(const ContactLog& log, const std::string& other,
                                      float normalY) {
    std::vector<int> steps;
    for (const auto& e : log.entries) {
        if (e.moment != "collisionStay" || e.other != other) continue;
        steps.push_back(e.step);
        for (const ContactPoint& p : e.contacts)
            EXPECT_NEAR(p.normal.y, normalY, 0.1f) << "step " << e.step;
    }
    return steps;
}

TEST(PhysicsContacts, StayIsReportedEachStepToBothSidesFromEnterUntilApart) {
    Scenario s;
    GameObject* ground = box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto* groundLog = ground->addComponent<ContactLog>();
    GameObject* crate = box(s, "Crate", {0.0f, 1.0f, 0.0f});
    auto* rb = crate->addComponent<RigidBody>();
    auto* crateLog = crate->addComponent<ContactLog>();

    s.seconds(1.5f);  // lands, rests and falls asleep: still touching
    ASSERT_TRUE(rb->isSleeping());
    rb->setUseGravity(false);
    crate->transform().setPosition({0.0f, 5.0f, 0.0f});
    const int lifted = stepNow();
    s.seconds(0.5f);

    ASSERT_EQ(crateLog->count("collision"), 1);
    const int enter = crateLog->first("collision")->step;
    const std::vector<int> crateSteps = stayStepsFrom(*crateLog, "Ground", 1.0f);
    const std::vector<int> groundSteps = stayStepsFrom(*groundLog, "Crate", -1.0f);
    ASSERT_FALSE(crateSteps.empty());
    EXPECT_EQ(crateSteps, groundSteps);
    // One report a step, from the step after enter to the last step before the lift.
    for (std::size_t i = 0; i < crateSteps.size(); ++i)
        EXPECT_EQ(crateSteps[i], enter + 1 + static_cast<int>(i));
    EXPECT_NEAR(crateSteps.back(), lifted, 1);
    EXPECT_FALSE(crateLog->entries.back().contacts.empty());
}

TEST(PhysicsContacts, KinematicBodiesTouchingEachOtherHearNoStay) {
    Scenario s;
    GameObject* left = box(s, "Left", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    left->addComponent<RigidBody>()->setKinematic(true);
    auto* leftLog = left->addComponent<ContactLog>();
    GameObject* right = box(s, "Right", {1.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    right->addComponent<RigidBody>()->setKinematic(true);
    auto* rightLog = right->addComponent<ContactLog>();
    s.seconds(0.5f);
    EXPECT_TRUE(leftLog->entries.empty());
    EXPECT_TRUE(rightLog->entries.empty());
}

TEST(PhysicsReports, DestroyingInsideAStayReportIsSafe) {
    Scenario s;
    GameObject* ground = box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    auto* groundLog = ground->addComponent<ContactLog>();
    GameObject* crate = box(s, "Crate", {0.0f, 1.0f, 0.0f});
    crate->addComponent<RigidBody>();
    auto* crateLog = crate->addComponent<ContactLog>();
    int crateStays = 0, groundStays = 0;
    crateLog->onStay = [&](const Collision& c) {
        ++crateStays;
        destroy(c.gameObject);
        destroy(crate);
    };
    groundLog->onStay = [&](const Collision&) { ++groundStays; };
    s.seconds(1.0f);
    // Both go at the end of the frame: the ground still hears its side of that report.
    EXPECT_EQ(crateStays, 1);
    EXPECT_EQ(groundStays, 1);
    EXPECT_EQ(World::current().find("Ground"), nullptr);
    EXPECT_EQ(World::current().find("Crate"), nullptr);
    s.seconds(0.5f);
}

TEST(PhysicsReports, DestroyingInsideAReportIsSafe) {
    Scenario s;
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* crate = box(s, "Crate", {0.0f, 1.0f, 0.0f});
    crate->addComponent<RigidBody>();
    auto* log = crate->addComponent<ContactLog>();
    log->onEnter = [&](const Collision& c) {
        destroy(c.gameObject);
        destroy(crate);
    };
    s.seconds(1.0f);
    EXPECT_EQ(World::current().find("Ground"), nullptr);
    EXPECT_EQ(World::current().find("Crate"), nullptr);
    s.seconds(0.5f);
}

TEST(PhysicsReports, ColliderDisabledMidDeliveryIsNotReportedAgain) {
    Scenario s;
    GameObject* gate = box(s, "Gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    gate->getComponent<Collider>()->setTrigger(true);
    auto* gateLog = gate->addComponent<ContactLog>();
    gateLog->onTrigger = [](Collider& other) { other.setEnabled(false); };
    GameObject* runner = box(s, "Runner", {-3.0f, 0.0f, 0.0f});
    RigidBody* rb = floatingBody(runner);
    auto* runnerLog = runner->addComponent<ContactLog>();
    s.frames(1);
    rb->setVelocity({5.0f, 0.0f, 0.0f});

    s.seconds(2.0f);

    EXPECT_EQ(gateLog->count("enter"), 1);
    EXPECT_EQ(gateLog->count("stay") + gateLog->count("exit"), 0);
    EXPECT_TRUE(runnerLog->entries.empty());
}

TEST(PhysicsQueries, ContactAngleIgnoresHeight) {
    EXPECT_NEAR(contactAngle({0.0f, 0.7f, 1.0f}), 0.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({1.0f, -3.0f, 0.0f}), 90.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({-1.0f, 0.0f, -1.0f}), 135.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({0.0f, 0.0f, -2.0f}), 180.0f, 1e-3f);
}
