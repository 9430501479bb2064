// Ray casts: length, layers and triggers, every hit nearest first, and bodies and triggers met
// where they stand, at rest or moved between steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

struct RayCase {
    const char* name;
    float length;
    int mask;  // -1: the default ray-cast layers, -2: every layer
    bool triggers;
    const char* expected;  // nullptr: no hit
    float distance;
};

class PhysicsRays : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRays, HonourLengthLayersAndTriggers) {
    Scenario s;
    PhysicsWorld& physics = PhysicsWorld::current();
    physics.layers().setName(8, "Cars");
    box(s, "Wall", {0.0f, 0.0f, 10.0f});
    box(s, "Mist", {0.0f, 0.0f, 6.0f})->getComponent<Collider>()->setTrigger(true);
    GameObject* hidden = box(s, "Hidden", {0.0f, 0.0f, 3.0f});
    hidden->setLayer(physics.layers().nameToLayer("Ignore Raycast"));
    s.frames(1);

    const RayCase& c = GetParam();
    std::uint32_t mask = c.mask == -1   ? physics.defaultRaycastLayers()
                         : c.mask == -2 ? ~std::uint32_t{0}
                                        : std::uint32_t(c.mask);
    auto hit = physics.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.length, mask, c.triggers);

    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
    EXPECT_EQ(hit->rigidBody, nullptr);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    expectNear(hit->point, {0.0f, 0.0f, c.distance}, 1e-3f);
    expectNear(hit->normal, {0.0f, 0.0f, -1.0f}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRays,
    ::testing::Values(RayCase{"TriggerCounts", 20.0f, -1, true, "Mist", 5.5f},
                      RayCase{"TriggerSkipped", 20.0f, -1, false, "Wall", 9.5f},
                      RayCase{"TooShort", 5.0f, -1, true, nullptr, 0.0f},
                      RayCase{"EveryLayer", 20.0f, -2, true, "Hidden", 2.5f},
                      RayCase{"OtherLayerOnly", 20.0f, 1 << 8, true, nullptr, 0.0f},
                      RayCase{"Unlimited", INFINITY, -1, false, "Wall", 9.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsRays, AllHitsNearestFirstAndBodiesNamed) {
    Scenario s;
    box(s, "Far", {0.0f, 0.0f, 8.0f});
    GameObject* car = s.object("Car");
    car->transform().setPosition({0.0f, 0.0f, 4.0f});
    floatingBody(car);
    box(s, "Hull", {0.0f, 0.0f, 4.0f}, Vec3::one(), &car->transform());
    s.frames(1);

    auto hits = PhysicsWorld::current().raycastAll({0.0f, 0.0f, 0.0f}, Vec3::forward(), 20.0f,
                                                   ~std::uint32_t{0});

    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Hull");
    EXPECT_EQ(hits[0].rigidBody, car->getComponent<RigidBody>());
    EXPECT_EQ(hits[1].gameObject->name(), "Far");
}

// A body is met on the layers of its colliders, not of its own object, as its colliders' layers
// stand when the ray is cast: the ground's ray passes a car whose hull is on another layer.
TEST(PhysicsRays, ABodyIsMetOnItsCollidersLayers) {
    Scenario s;
    constexpr int kCars = 8;
    box(s, "Wall", {0.0f, 0.0f, 8.0f});
    GameObject* car = s.object("Car");
    car->transform().setPosition({0.0f, 0.0f, 4.0f});
    floatingBody(car);
    GameObject* hull = box(s, "Hull", {0.0f, 0.0f, 4.0f}, Vec3::one(), &car->transform());
    hull->setLayer(kCars);
    s.frames(1);
    PhysicsWorld& physics = PhysicsWorld::current();
    auto nameOfHit = [&](std::uint32_t mask) {
        auto hit = physics.raycast({0.0f, 0.0f, 0.0f}, Vec3::forward(), 20.0f, mask);
        return hit ? hit->gameObject->name() : std::string("none");
    };

    EXPECT_EQ(nameOfHit(Layers::bit(kCars)), "Hull");
    EXPECT_EQ(nameOfHit(Layers::bit(0)), "Wall") << "the car's own object has no collider";
    hull->setLayer(0);
    EXPECT_EQ(nameOfHit(Layers::bit(0)), "Hull");
    EXPECT_EQ(nameOfHit(Layers::bit(kCars)), "none");
}

namespace {

// A ray that no static collider's layer can meet skips the level's resting bounds; a body
// that fell asleep rests among them and must still be found, as must a moving one.
// On the car layer, over a ground on another: a body parked until it fell asleep, and a
// kinematic one beside it.
struct ParkedAndMoving {
    static constexpr int kCars = 8;
    GameObject* parked;
    GameObject* moving;
    RigidBody* parkedBody;
};

ParkedAndMoving parkAndMove(Scenario& s) {
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    GameObject* parked = box(s, "Parked", {0.0f, 0.5f, 6.0f});
    parked->setLayer(ParkedAndMoving::kCars);
    auto* rb = parked->addComponent<RigidBody>();
    GameObject* moving = box(s, "Moving", {3.0f, 0.5f, 6.0f});
    moving->setLayer(ParkedAndMoving::kCars);
    floatingBody(moving)->setKinematic(true);
    for (int i = 0; i < 6 * 60 && !rb->isSleeping(); ++i)
        s.frames(1);
    return {parked, moving, rb};
}

}  // namespace

TEST(PhysicsRays, OnABodyLayerFindBodiesAwakeAndAsleep) {
    Scenario s;
    const auto [parked, moving, rb] = parkAndMove(s);
    ASSERT_TRUE(rb->isSleeping());
    moving->transform().setPosition({-3.0f, 0.5f, 6.0f});  // between steps

    PhysicsWorld& physics = PhysicsWorld::current();
    const std::uint32_t cars = Layers::bit(ParkedAndMoving::kCars);
    auto sleeper = physics.raycast({0.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars);
    auto mover = physics.raycast({-3.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars);
    auto floor = physics.raycast({0.0f, 3.0f, 0.0f}, Vec3::down(), 20.0f, cars);

    ASSERT_TRUE(sleeper.has_value());
    EXPECT_EQ(sleeper->gameObject, parked);
    EXPECT_NEAR(sleeper->distance, 5.5f, 1e-3f);
    ASSERT_TRUE(mover.has_value());
    EXPECT_EQ(mover->gameObject, moving);
    EXPECT_FALSE(floor.has_value()) << "the ground is on another layer";
}

// A body at rest and a moving one on the same ray: the nearer is met whichever of the two it is,
// every hit comes nearest first, and a ray that stops short of the resting body's face, inside
// its padded bounds, does not meet it.
TEST(PhysicsRays, OnABodyLayerTheNearerOfARestingAndAMovingBodyIsMet) {
    struct Case {
        const char* name;
        float movingZ, length;
        const char* nearest;  // nullptr: no hit
        std::size_t hits;
    };
    for (const Case& c : {Case{"moving in front", 4.0f, 20.0f, "Moving", 2},
                          Case{"moving behind", 9.0f, 20.0f, "Parked", 2},
                          Case{"short of the face", 9.0f, 5.49f, nullptr, 0},
                          Case{"just past the face", 9.0f, 5.51f, "Parked", 1}}) {
        SCOPED_TRACE(c.name);
        Scenario s;
        const auto [parked, moving, rb] = parkAndMove(s);
        ASSERT_TRUE(rb->isSleeping());
        moving->transform().setPosition({0.0f, 0.5f, c.movingZ});

        PhysicsWorld& physics = PhysicsWorld::current();
        const std::uint32_t cars = Layers::bit(ParkedAndMoving::kCars);
        auto nearest = physics.raycast({0.0f, 0.5f, 0.0f}, Vec3::forward(), c.length, cars);
        auto all = physics.raycastAll({0.0f, 0.5f, 0.0f}, Vec3::forward(), c.length, cars);

        ASSERT_EQ(nearest.has_value(), c.nearest != nullptr);
        ASSERT_EQ(all.size(), c.hits);
        if (!c.nearest) continue;
        EXPECT_EQ(nearest->gameObject->name(), c.nearest);
        EXPECT_EQ(all.front().gameObject->name(), c.nearest);
        if (c.hits == 2) {
            EXPECT_LT(all[0].distance, all[1].distance);
        }
    }
}

// Bodies at rest are listed at each step for body-layer rays; between steps one may leave
// that rest (woken and moved: met once, where it now stands) or leave physics altogether.
TEST(PhysicsRays, OnABodyLayerFollowBodiesLeavingTheirRestBetweenSteps) {
    Scenario s;
    constexpr int kCars = 8;
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    GameObject* woken = box(s, "Woken", {0.0f, 0.5f, 6.0f});
    GameObject* gone = box(s, "Gone", {4.0f, 0.5f, 6.0f});
    for (GameObject* o : {woken, gone})
        o->setLayer(kCars);
    auto* rb = woken->addComponent<RigidBody>();
    gone->addComponent<RigidBody>();
    for (int i = 0; i < 6 * 60 && !rb->isSleeping(); ++i)
        s.frames(1);
    ASSERT_TRUE(rb->isSleeping());
    s.frames(3);  // long enough asleep for the broadphase to count it at rest

    PhysicsWorld& physics = PhysicsWorld::current();
    const std::uint32_t cars = Layers::bit(kCars);
    ASSERT_TRUE(physics.raycast({4.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars).has_value());
    woken->transform().setPosition({-4.0f, 0.5f, 6.0f});
    gone->setActive(false);

    EXPECT_FALSE(physics.raycast({0.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars).has_value());
    EXPECT_FALSE(physics.raycast({4.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars).has_value());
    auto hits = physics.raycastAll({-4.0f, 0.5f, 0.0f}, Vec3::forward(), 20.0f, cars);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, woken);
    EXPECT_NEAR(hits[0].distance, 5.5f, 1e-3f);
}

// Rays on a body layer meet boxes by their faces, turned with their body; a body of several
// boxes names the part hit; a ray that starts inside a box does not meet that box.
TEST(PhysicsRays, OnABodyLayerMeetTurnedBoxesByTheirFaces) {
    Scenario s;
    constexpr int kCars = 8;
    GameObject* truck = s.object("Truck");
    truck->setLayer(kCars);
    truck->transform().setPosition({0.0f, 0.0f, 10.0f});
    truck->transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    floatingBody(truck)->setKinematic(true);
    GameObject* cab = box(s, "Cab", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, &truck->transform());
    GameObject* trailer =
        box(s, "Trailer", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, &truck->transform());
    trailer->transform().setLocalPosition({0.0f, 0.0f, -4.0f});
    cab->setLayer(kCars);
    trailer->setLayer(kCars);
    s.frames(1);

    PhysicsWorld& physics = PhysicsWorld::current();
    const std::uint32_t cars = Layers::bit(kCars);
    // Straight at the cab's corner, turned 45 degrees: it meets the corner at sqrt(2) short.
    auto corner = physics.raycast({0.0f, 0.0f, 0.0f}, Vec3::forward(), 20.0f, cars);
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->gameObject, cab);
    EXPECT_EQ(corner->rigidBody, truck->getComponent<RigidBody>());
    EXPECT_NEAR(corner->distance, 10.0f - std::sqrt(2.0f), 1e-3f);
    // Along the truck's own axis from behind: the trailer's back face, facing the ray.
    const Vec3 back = truck->transform().position() - truck->transform().forward() * 9.0f;
    auto face = physics.raycast(back, truck->transform().forward(), 20.0f, cars);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->gameObject, trailer);
    EXPECT_NEAR(face->distance, 4.0f, 1e-3f);
    expectNear(face->normal, -truck->transform().forward(), 1e-4f);
    // From inside the cab forward: nothing further on.
    EXPECT_FALSE(
        physics.raycast(cab->transform().position(), truck->transform().forward(), 20.0f, cars)
            .has_value());
}

// A body the step has just moved and written back, then moved again before the next step,
// by itself or through its parent: rays meet it where it now stands, not where the step left it.
TEST(PhysicsRays, AnAwakeBodyMovedAfterItsStepIsMetWhereItStands) {
    for (bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "parent moved" : "body moved");
        Scenario s;
        GameObject* rig = s.object("Rig");
        GameObject* crate = box(s, "Crate", {0.0f, 0.0f, 0.0f}, Vec3::one(), &rig->transform());
        RigidBody* rb = floatingBody(crate);
        s.frames(1);
        rb->setVelocity({1.0f, 0.0f, 0.0f});
        s.frames(3);
        ASSERT_GT(crate->transform().position().x, 0.0f) << "the step moves it";
        const Vec3 left = crate->transform().position();
        Transform& moved = byParent ? rig->transform() : crate->transform();
        moved.setPosition(moved.position() + Vec3{0.0f, 0.0f, 20.0f});

        PhysicsWorld& physics = PhysicsWorld::current();
        auto there = physics.raycast(left + Vec3{0.0f, 5.0f, 20.0f}, Vec3::down(), 10.0f);
        ASSERT_TRUE(there.has_value());
        EXPECT_EQ(there->gameObject, crate);
        EXPECT_NEAR(there->distance, 4.5f, 1e-3f);
        EXPECT_FALSE(
            physics.raycast(left + Vec3{0.0f, 5.0f, 0.0f}, Vec3::down(), 10.0f).has_value());
    }
}

// Colliders added or reshaped since the last step are in place for the very next ray: a new
// box, a static box grown toward the ray, and a body's own box grown the same way.
TEST(PhysicsRays, CollidersChangedBetweenStepsAreMetAtOnce) {
    for (const char* change : {"added", "static grown", "body grown"}) {
        SCOPED_TRACE(change);
        Scenario s;
        GameObject* wall = box(s, "Wall", {0.0f, 0.0f, 10.0f});
        if (std::string(change) == "body grown") floatingBody(wall)->setKinematic(true);
        s.frames(1);
        if (std::string(change) == "added")
            box(s, "Near", {0.0f, 0.0f, 6.0f});
        else
            wall->getComponent<BoxCollider>()->setSize({1.0f, 1.0f, 9.0f});

        auto hit = PhysicsWorld::current().raycast({0, 0, 0}, Vec3::forward(), 20.0f);
        EXPECT_NEAR(hit ? hit->distance : -1.0f, 5.5f, 1e-3f);
    }
}

// A ray that no trigger can meet does not catch up with triggers; the next one that can must
// still find a trigger moved since the step where it now stands.
TEST(PhysicsRays, ATriggerMovedBetweenStepsIsMetWhereItStands) {
    Scenario s;
    GameObject* gate = box(s, "Gate", {0.0f, 0.0f, 4.0f});
    gate->getComponent<Collider>()->setTrigger(true);
    floatingBody(gate)->setKinematic(true);
    s.frames(1);
    gate->transform().setPosition({0.0f, 0.0f, 8.0f});

    PhysicsWorld& physics = PhysicsWorld::current();
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vec3::forward(), 20.0f, Layers::bit(8)).has_value());
    auto hit = physics.raycast({0, 0, 0}, Vec3::forward(), 20.0f, physics.defaultRaycastLayers());

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, gate);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
}

// Rays on a layer without static colliders skip the broadphase's tree of resting bounds and
// take what rests there from lists. A trigger that stands still rests there like a sleeping
// body: it must be met where it rests, by a ray that takes triggers only, and once moved it
// must be met where it now is, both before the next step and after it.
TEST(PhysicsRays, ATriggerStandingStillIsMetOnItsLayerAlone) {
    Scenario s;
    constexpr int kZones = 9;
    GameObject* zone = box(s, "Zone", {0.0f, 0.0f, 4.0f});
    zone->setLayer(kZones);
    zone->getComponent<Collider>()->setTrigger(true);
    s.seconds(1.0f);
    PhysicsWorld& physics = PhysicsWorld::current();
    auto distanceAhead = [&](bool triggers) {
        auto hit =
            physics.raycast({0, 0, 0}, Vec3::forward(), 20.0f, Layers::bit(kZones), triggers);
        EXPECT_TRUE(!hit || hit->gameObject == zone);
        return hit ? hit->distance : -1.0f;
    };

    EXPECT_NEAR(distanceAhead(true), 3.5f, 1e-3f);
    EXPECT_EQ(distanceAhead(false), -1.0f);

    zone->transform().setPosition({0.0f, 0.0f, 8.0f});
    EXPECT_NEAR(distanceAhead(true), 7.5f, 1e-3f);
    s.frames(1);
    EXPECT_NEAR(distanceAhead(true), 7.5f, 1e-3f);
    s.seconds(1.0f);
    EXPECT_NEAR(distanceAhead(true), 7.5f, 1e-3f);
}
