// Trigger volumes: enter, stay and exit on both sides, volumes and bodies that stood still,
// layer changes, and exactly when two boxes overlap.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

struct TriggerCase {
    const char* name;
    bool volumeOnBody;  // else the moving body is solid and the volume static
    // How long both stand before the mover sets off: long enough, and the still one has left
    // the broadphase's moving tree for its tree of resting bounds (the mover falls asleep).
    float standSeconds;
};

class PhysicsTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(PhysicsTriggers, EnterOnceStayEachStepExitOnce) {
    Scenario s;
    GameObject* still = box(s, "Still", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject* mover = box(s, "Mover", {-4.0f, 0.0f, 0.0f});
    (GetParam().volumeOnBody ? mover : still)->getComponent<Collider>()->setTrigger(true);
    RigidBody* rb = floatingBody(mover);
    auto* stillLog = still->addComponent<ContactLog>();
    auto* moverLog = mover->addComponent<ContactLog>();
    s.seconds(GetParam().standSeconds);
    rb->setVelocity({5.0f, 0.0f, 0.0f});

    s.seconds(2.0f);

    for (ContactLog* log : {stillLog, moverLog}) {
        ASSERT_EQ(log->count("enter"), 1);
        ASSERT_EQ(log->count("exit"), 1);
        EXPECT_EQ(log->count("collision"), 0);
        int enter = log->first("enter")->step;
        int exit = log->first("exit")->step;
        // Overlap lasts (2 + 1) m at 5 m/s: about 30 steps.
        EXPECT_NEAR(exit - enter, 30, 2);
        int expected = enter + 1;
        for (const auto& e : log->entries) {
            if (e.moment != "stay") continue;
            EXPECT_EQ(e.step, expected++);
        }
        EXPECT_EQ(expected, exit);
    }
    EXPECT_EQ(stillLog->first("enter")->other, "Mover");
    EXPECT_EQ(moverLog->first("enter")->other, "Still");
    // Triggers never push.
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(BothSides, PhysicsTriggers,
                         ::testing::Values(TriggerCase{"StaticVolume", false, 0.02f},
                                           TriggerCase{"VolumeOnBody", true, 0.02f},
                                           TriggerCase{"RestingStaticVolume", false, 1.0f},
                                           TriggerCase{"RestingVolumeOnBody", true, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

struct StillMoverCase {
    const char* name;
    bool trigger;
    bool frozenBody;  // the mover is a frozen body, else a collider of its own
    bool byParent;    // the mover hangs under a holder, and the holder is what moves
};

class PhysicsStillMovers : public ::testing::TestWithParam<StillMoverCase> {};

// The step keeps the bounds of whatever has not moved since it last placed them: a volume or a
// frozen body that stood still long enough to be left alone must still meet what it is moved
// onto, at the step after the move, and keep meeting it while both stand still.
TEST_P(PhysicsStillMovers, MovedAfterStandingStillMeetsASleepingBody) {
    Scenario s;
    GameObject* crate = box(s, "Crate", {0.0f, 0.0f, 0.0f});
    RigidBody* crateBody = floatingBody(crate);
    auto* crateLog = crate->addComponent<ContactLog>();
    GameObject* holder = s.object("Holder");
    GameObject* mover =
        box(s, "Mover", {-4.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, &holder->transform());
    mover->getComponent<Collider>()->setTrigger(GetParam().trigger);
    if (GetParam().frozenBody) mover->addComponent<RigidBody>()->setConstraints(FreezeAll);
    s.seconds(1.0f);
    ASSERT_TRUE(crateBody->isSleeping());
    ASSERT_TRUE(crateLog->entries.empty());

    if (GetParam().byParent)
        holder->transform().setPosition({4.5f, 0.0f, 0.0f});
    else
        mover->transform().setPosition({0.5f, 0.0f, 0.0f});
    const int moved = stepNow();
    s.seconds(0.5f);

    const char* moment = GetParam().trigger ? "enter" : "collision";
    ASSERT_EQ(crateLog->count(moment), 1);
    EXPECT_EQ(crateLog->first(moment)->other, "Mover");
    EXPECT_LE(crateLog->first(moment)->step - moved, 1);
    if (GetParam().trigger) {
        EXPECT_GE(crateLog->count("stay"), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsStillMovers,
    ::testing::Values(StillMoverCase{"StaticVolume", true, false, false},
                      StillMoverCase{"VolumeOnFrozenBody", true, true, false},
                      StillMoverCase{"FrozenSolidBody", false, true, false},
                      StillMoverCase{"StaticVolumeByParent", true, false, true},
                      StillMoverCase{"FrozenSolidBodyByParent", false, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A volume and a body asleep inside it both rest, and the pair search never meets two resting
// proxies. A body that settled in a volume its layers kept apart must still be entered once a
// change of either layer or of the layer matrix lets them meet; then stay while both rest, and
// leave once the volume is moved off the body.
TEST(PhysicsTriggers, ABodyAsleepInsideAStandingVolumeIsEnteredWhenLayersAllowIt) {
    constexpr int kZones = 9, kCrates = 10;
    for (const char* change : {"crate layer", "zone layer", "layer matrix"}) {
        SCOPED_TRACE(change);
        Scenario s;
        PhysicsWorld& physics = PhysicsWorld::current();
        physics.setLayerCollision(kZones, kCrates, false);
        GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
        zone->setLayer(kZones);
        zone->getComponent<Collider>()->setTrigger(true);
        auto* zoneLog = zone->addComponent<ContactLog>();
        GameObject* crate = box(s, "Crate", {0.0f, 0.0f, 0.0f});
        crate->setLayer(kCrates);
        RigidBody* crateBody = floatingBody(crate);
        s.seconds(1.0f);
        ASSERT_TRUE(crateBody->isSleeping());
        ASSERT_TRUE(zoneLog->entries.empty());

        const std::string what(change);
        if (what == "crate layer") crate->setLayer(1);
        if (what == "zone layer") zone->setLayer(1);
        if (what == "layer matrix") physics.setLayerCollision(kZones, kCrates, true);
        s.seconds(1.0f);

        ASSERT_EQ(zoneLog->count("enter"), 1);
        EXPECT_GE(zoneLog->count("stay"), 45);
        EXPECT_EQ(zoneLog->count("exit"), 0);
        EXPECT_TRUE(crateBody->isSleeping());

        zone->transform().setPosition({0.0f, 10.0f, 0.0f});
        const int moved = stepNow();
        s.frames(3);
        ASSERT_EQ(zoneLog->count("exit"), 1);
        EXPECT_LE(zoneLog->first("exit")->step - moved, 1);
    }
}

TEST(PhysicsTriggers, StaticVolumeIgnoresStaticColliders) {
    Scenario s;
    GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    zone->getComponent<Collider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    box(s, "Post", {0.0f, 0.0f, 0.0f});
    s.seconds(0.5f);
    EXPECT_TRUE(log->entries.empty());
}

struct OverlapCase {
    const char* name;
    Vec3 bodyPosition;  // of a unit cube, the volume a unit cube at the origin
    Vec3 volumeEuler, bodyEuler;
    bool entered;
};

class PhysicsVolumeOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Whether a volume meets a body goes by the boxes alone, at the boundary as well: faces that
// meet exactly touch, a millimetre apart does not, and edges or corners turned toward the volume
// touch only once they reach it.
TEST_P(PhysicsVolumeOverlap, EntersExactlyWhenTheBoxesOverlap) {
    const OverlapCase& c = GetParam();
    Scenario s;
    GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 0.0f});
    zone->transform().setRotation(Quat::euler(c.volumeEuler));
    zone->getComponent<Collider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    GameObject* crate = box(s, "Crate", c.bodyPosition);
    crate->transform().setRotation(Quat::euler(c.bodyEuler));
    crate->addComponent<RigidBody>()->setKinematic(true);
    s.seconds(0.1f);
    EXPECT_EQ(log->count("enter"), c.entered ? 1 : 0);
    EXPECT_EQ(log->count("exit"), 0);
}

constexpr float kEdgesCross = 1.41421356f;  // both cubes turned by 45 degrees, edges across

INSTANTIATE_TEST_SUITE_P(
    Boundaries, PhysicsVolumeOverlap,
    ::testing::Values(
        OverlapCase{"FacesFlush", {1.0f, 0.0f, 0.0f}, {}, {}, true},
        OverlapCase{"ApartByAMillimetre", {1.001f, 0.3f, 0.0f}, {}, {}, false},
        OverlapCase{"InByAMillimetre", {0.999f, 0.3f, 0.0f}, {}, {}, true},
        OverlapCase{"Nested", {0.1f, 0.1f, 0.1f}, {}, {}, true},
        OverlapCase{"CrossedEdgesApart",
                    {kEdgesCross + 0.005f, 0.0f, 0.0f},
                    {0.0f, 0.0f, 45.0f},
                    {0.0f, 45.0f, 0.0f},
                    false},
        OverlapCase{"CrossedEdgesIn",
                    {kEdgesCross - 0.005f, 0.0f, 0.0f},
                    {0.0f, 0.0f, 45.0f},
                    {0.0f, 45.0f, 0.0f},
                    true},
        OverlapCase{
            "TurnedCornerApart", {1.2071f + 0.005f, 0.2f, 0.0f}, {}, {0.0f, 45.0f, 0.0f}, false},
        OverlapCase{
            "TurnedCornerIn", {1.2071f - 0.005f, 0.2f, 0.0f}, {}, {0.0f, 45.0f, 0.0f}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A body that slides slowly out of a volume across its thin side leaves it at the first step the
// boxes are apart, however little it moved since it was last inside.
TEST(PhysicsTriggers, ABodySlidingOutSlowlyLeavesOnceApart) {
    Scenario s;
    GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 4.0f});
    zone->getComponent<Collider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    GameObject* crate = box(s, "Crate", {0.0f, 0.0f, 0.0f});
    crate->addComponent<Slider>(Vec3{0.6f, 0.0f, 0.0f});
    crate->addComponent<RigidBody>()->setKinematic(true);
    int apart = -1;
    for (int frame = 0; frame < 300 && log->count("exit") == 0; ++frame) {
        s.frames(1);
        if (apart < 0 && crate->transform().position().x - 0.5f > 2.0f) apart = stepNow();
    }
    ASSERT_EQ(log->count("exit"), 1);
    EXPECT_EQ(log->first("exit")->step, apart);
}

// A volume crossed by one part of a compound body meets that part alone, and leaves it when it
// is past.
TEST(PhysicsTriggers, AVolumeMeetsThePartOfABodyItCrosses) {
    Scenario s;
    GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    zone->getComponent<Collider>()->setTrigger(true);
    auto* log = zone->addComponent<ContactLog>();
    GameObject* car = s.object("Car");
    car->transform().setPosition({-3.0f, 0.0f, 0.0f});
    box(s, "Nose", {-2.0f, 0.0f, 0.0f}, Vec3::one(), &car->transform());
    box(s, "Tail", {-4.0f, 0.0f, 0.0f}, Vec3::one(), &car->transform());
    car->addComponent<Slider>(Vec3{3.0f, 0.0f, 0.0f});
    car->addComponent<RigidBody>()->setKinematic(true);
    s.seconds(0.6f);  // the nose reaches the volume after a third of a second

    ASSERT_EQ(log->count("enter"), 1);
    EXPECT_EQ(log->first("enter")->other, "Nose");
    EXPECT_EQ(log->count("exit"), 0);

    s.seconds(1.0f);  // the nose is through, the tail inside
    ASSERT_EQ(log->count("enter"), 2);
    EXPECT_EQ(log->entries.back().other, "Tail");
    ASSERT_EQ(log->count("exit"), 1);
    EXPECT_EQ(log->first("exit")->other, "Nose");
}
