// Bodies and shapes: explosions, frozen axes, kinematic toggles, forces, teleports, mesh roads,
// the layer matrix and compound bodies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

struct ExplosionCase {
    const char* name;
    Vec3 centre;
    // The falloff is 1 - distance / radius. At exactly 10 m it is 0; at 12 m the formula gives
    // -0.2, which would pull the body in, so it has to be cut off at 0.
    float radius;
    // Lowers the point the push comes from without changing its strength. With 4 the direction
    // runs from (3, -4, 0) to the body at the origin: (-3, 4, 0) / 5 = (-0.6, 0.8, 0). The falloff
    // still uses the 3 m to the real centre; the 5 m to the lowered point would give 5 m/s instead
    // of 7.
    float upwards;
    Vec3 expectedVelocity;
};

class PhysicsExplosion : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(PhysicsExplosion, ChangesVelocityByFalloffOverOneStep) {
    Scenario s;
    GameObject* o = s.object("Target");
    o->addComponent<SphereCollider>();
    RigidBody* rb = floatingBody(o);
    rb->setMass(2.0f);
    const ExplosionCase& c = GetParam();
    bool fired = false;
    o->addComponent<EachStep>([&] {
        // Limits the push to one step; the 10 frames span several, and the velocity would grow
        // with each.
        if (fired) return;
        fired = true;
        rb->addExplosionForce(1000.0f, c.centre, c.radius, c.upwards);
    });

    s.frames(10);

    expectNear(rb->velocity(), c.expectedVelocity, 1e-3f);
}

// 1000 N * (1 - 3 / 10) * 0.02 s / 2 kg = 7 m/s
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsExplosion,
    ::testing::Values(ExplosionCase{"Side", {3, 0, 0}, 10, 0, {-7, 0, 0}},
                      ExplosionCase{"Upwards", {3, 0, 0}, 10, 4, {-7 * 0.6f, 7 * 0.8f, 0}},
                      ExplosionCase{"Edge", {0, 0, -10}, 10, 0, {0, 0, 0}},
                      ExplosionCase{"Outside", {12, 0, 0}, 10, 0, {0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

struct FreezeCase {
    const char* name;
    // The ComplementOfXZ case also sets bits that belong to no axis. They must change nothing, so
    // it expects the same result as AllButXZ.
    std::uint32_t constraints;
    bool holdX, holdY, holdZ, holdRotation;
};

class PhysicsFreezing : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(PhysicsFreezing, FrozenAxesHoldUnderForcesAndGravity) {
    Scenario s;
    GameObject* o = box(s, "Car", {1.0f, 2.0f, 3.0f});
    auto* rb = o->addComponent<RigidBody>();
    rb->setConstraints(GetParam().constraints);
    o->addComponent<EachStep>([rb] {
        // Pushing half a metre above the centre of mass adds a torque of its own: (0, 0.5, 0) x
        // (30, 20, 40) = (20, 0, -15). Reading the centre again on each call keeps that lever the
        // same while the body moves.
        rb->addForceAtPosition({30.0f, 20.0f, 40.0f}, rb->worldCenterOfMass() + Vec3{0, 0.5f, 0});
        rb->addTorque({5.0f, 7.0f, 3.0f});
    });

    s.seconds(1.0f);

    const FreezeCase& c = GetParam();
    Vec3 p = o->transform().position();
    // Works both ways: a frozen coordinate must keep its exact starting value, and a free one must
    // have moved.
    EXPECT_EQ(c.holdX, p.x == 1.0f) << p.x;
    EXPECT_EQ(c.holdY, p.y == 2.0f) << p.y;
    EXPECT_EQ(c.holdZ, p.z == 3.0f) << p.z;
    EXPECT_EQ(c.holdRotation, Quat::angle(o->transform().rotation(), Quat::identity()) < 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsFreezing,
    ::testing::Values(FreezeCase{"None", FreezeNone, false, false, false, false},
                      FreezeCase{"AllButXZ", FreezeAllButPositionXZ, false, true, false, true},
                      FreezeCase{"ComplementOfXZ",
                                 ~(FreezePositionX | FreezePositionZ) & 0xffffffffu, false, true,
                                 false, true},
                      FreezeCase{"PositionX", FreezePositionX, true, false, false, false},
                      FreezeCase{"All", FreezeAll, true, true, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsBodies, KinematicToggleKeepsThePose) {
    Scenario s;
    GameObject* o = box(s, "Crate", {0.0f, 10.0f, 0.0f});
    auto* rb = o->addComponent<RigidBody>();
    s.frames(1);
    rb->setAngularVelocity({0.0f, 2.0f, 1.0f});
    s.seconds(0.5f);
    Vec3 p = o->transform().position();
    Quat q = o->transform().rotation();
    // Free fall covers about 1.2 m in half a second. The check makes sure there is a changed pose
    // to keep before the toggle.
    ASSERT_LT(p.y, 9.0f);

    rb->setKinematic(true);
    s.seconds(0.5f);
    expectNear(o->transform().position(), p, 1e-5f);
    EXPECT_LT(Quat::angle(o->transform().rotation(), q), 1e-3f);
    EXPECT_EQ(rb->velocity(), Vec3{});

    rb->setKinematic(false);
    s.frames(1);
    // The body must start again from rest. The roughly 5 m/s it had before the toggle would move
    // it 0.1 m in a single 0.02 s step, far outside the tolerance.
    expectNear(o->transform().position(), p, 0.01f);
    s.seconds(0.5f);
    EXPECT_LT(o->transform().position().y, p.y - 0.5f);
}

TEST(PhysicsBodies, ForcesAccumulateUntilTheNextStep) {
    Scenario s;
    GameObject* o = s.object("Puck");
    o->addComponent<SphereCollider>();
    RigidBody* rb = floatingBody(o);
    s.frames(1);
    // Two calls before one step add up; the modes differ by mass and by step length.
    rb->addForce({100.0f, 0.0f, 0.0f});                           // 100 * 0.02 / 1 = 2
    rb->addForce({0.0f, 3.0f, 0.0f}, ForceMode::VelocityChange);  // 3
    rb->addForce({0.0f, 0.0f, 4.0f}, ForceMode::Impulse);         // 4
    rb->addForce({50.0f, 0.0f, 0.0f}, ForceMode::Acceleration);   // 50 * 0.02 = 1
    // Three frames are 0.05 s, at least two steps. The forces must be spent in the first, or x
    // would go beyond its 2 + 1 = 3.
    s.frames(3);
    expectNear(rb->velocity(), {3.0f, 3.0f, 4.0f}, 1e-4f);
}

TEST(PhysicsBodies, MovedParentTeleportsItsBody) {
    Scenario s;
    GameObject* rig = s.object("Rig");
    GameObject* crate = box(s, "Crate", {0.0f, 0.0f, 0.0f}, Vec3::one(), &rig->transform());
    floatingBody(crate);
    s.frames(3);
    rig->transform().setPosition({0.0f, 0.0f, 50.0f});
    s.frames(3);
    EXPECT_NEAR(crate->transform().position().z, 50.0f, 1e-4f);
    // The transform alone could be right while the collision shape stayed behind; the ray shows
    // that the shape moved too.
    auto hit = PhysicsWorld::current().raycast({0.0f, 5.0f, 50.0f}, Vec3::down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, crate);
}

namespace {

// A flat 12 x 12 m grid of 1 m quads: every step across it crosses triangle seams.
void meshGround(Scenario& s) {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const int n = 12;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x)
            vertices.push_back({x - n / 2.0f, 0.0f, z - n / 2.0f});
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Rows hold n + 1 vertices, so i + n + 1 is the neighbour one row further along z.
            // Both triangles are wound so that the cross product of their edges points up; for the
            // first, +z x +x = +y.
            int i = z * (n + 1) + x;
            triangles.insert(triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    }
    GameObject* ground = s.object("Road");
    ground->addComponent<MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));
}

}  // namespace

TEST(PhysicsShapes, BodiesRestAndSlideOnATriangleMeshRoad) {
    Scenario s;
    meshGround(s);
    GameObject* pill = s.object("Pill");
    pill->transform().setPosition({-3.0f, 1.5f, -3.0f});
    pill->addComponent<CapsuleCollider>()->setDirection(2);
    pill->addComponent<RigidBody>()->setConstraints(FreezeRotation);
    GameObject* gem = s.object("Gem");
    gem->transform().setPosition({3.0f, 1.0f, 3.0f});
    // The base of this pyramid lies at local y 0, so the object's own position comes to rest at
    // road height.
    gem->addComponent<MeshCollider>()->setConvexHull(
        {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0, 0.6f, 0}});
    gem->addComponent<RigidBody>();
    GameObject* sled = box(s, "Sled", {-4.0f, 0.5f, 0.0f});
    RigidBody* sledBody = sled->addComponent<RigidBody>();
    sledBody->setConstraints(FreezeRotation);
    s.seconds(1.5f);

    EXPECT_NEAR(pill->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(gem->transform().position().y, 0.0f, 0.03f);
    auto hit = PhysicsWorld::current().raycast({0.0f, 5.0f, 0.5f}, Vec3::down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Road");

    // Sliding over the seams never kicks the box upwards.
    sledBody->setVelocity({6.0f, 0.0f, 0.0f});
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        s.frames(1);
        // Sampled after each frame, since a kick at a seam could be over by the end of the run.
        highest = std::max(highest, sledBody->velocity().y);
    }
    EXPECT_LT(highest, 0.05f);
    // The box started at x -4, so it has slid over at least one seam; a stuck box would pass the
    // check above for nothing.
    EXPECT_GT(sled->transform().position().x, -3.0f);
}

TEST(PhysicsShapes, LayerMatrixLetsBodiesPassThrough) {
    Scenario s;
    PhysicsWorld& physics = PhysicsWorld::current();
    physics.setLayerCollision(0, 9, false);
    box(s, "Ground", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* ghost = box(s, "Ghost", {0.0f, 1.0f, 0.0f});
    ghost->setLayer(9);
    ghost->addComponent<RigidBody>();
    GameObject* crate = box(s, "Crate", {3.0f, 1.0f, 0.0f});
    crate->addComponent<RigidBody>();
    s.seconds(1.5f);
    // The crate is the control: it lands on the same ground, whose top is at y 0, while the ghost
    // falls through.
    EXPECT_LT(ghost->transform().position().y, -3.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // Asked with the layers the other way round: the setting holds for the pair in either order.
    EXPECT_FALSE(physics.layersCollide(9, 0));
}

TEST(PhysicsShapes, ChildCollidersMakeOneBodyWithItsMassBetweenThem) {
    Scenario s;
    GameObject* car = s.object("Car");
    car->transform().setPosition({0.0f, 5.0f, 0.0f});
    RigidBody* rb = floatingBody(car);
    box(s, "Front", {0.0f, 5.0f, 2.0f}, Vec3::one(), &car->transform());
    box(s, "Back", {0.0f, 5.0f, 0.0f}, Vec3::one(), &car->transform());
    s.frames(2);
    // The boxes were added after the body and are placed in world space, at local z 2 and 0. Equal
    // shares of the mass put the centre halfway, at z 1.
    expectNear(rb->centerOfMass(), {0.0f, 0.0f, 1.0f}, 1e-4f);
    // A push through the centre of mass moves without turning.
    rb->addForce({0.0f, 0.0f, 50.0f}, ForceMode::Impulse);
    s.seconds(0.5f);
    EXPECT_GT(car->transform().position().z, 10.0f);
    EXPECT_LT(Quat::angle(car->transform().rotation(), Quat::identity()), 1e-3f);
    EXPECT_NEAR(
        World::current().find("Front")->transform().position().z - car->transform().position().z,
        2.0f, 1e-4f);
}
