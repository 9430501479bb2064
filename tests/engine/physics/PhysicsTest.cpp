// Behaviour of the physics layer: bodies, colliders, transform sync, contact and trigger
// reports, ray casts, explosions, freezing, sleeping and the playground scene.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSandbox.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Scenario.h"

using namespace engine;

namespace {

int stepNow() {
    return static_cast<int>(std::lround(Time::time() / Time::fixedDeltaTime()));
}

// Writes down every contact and trigger moment it receives.
class ContactLog : public Component {
  public:
    struct Entry {
        std::string moment;
        std::string other;
        int step;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Entry> entries;
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider&)> onTrigger;

    int count(const std::string& moment) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.moment == moment;
        return n;
    }
    const Entry* first(const std::string& moment) const {
        for (const Entry& e : entries) {
            if (e.moment == moment) return &e;
        }
        return nullptr;
    }

  protected:
    void onCollisionEnter(const Collision& c) override {
        entries.push_back({"collision", c.gameObject->name(), stepNow(), c.contacts});
        if (onEnter) onEnter(c);
    }
    void onTriggerEnter(Collider& other) override {
        entries.push_back({"enter", other.name(), stepNow(), {}});
        if (onTrigger) onTrigger(other);
    }
    void onTriggerStay(Collider& other) override {
        entries.push_back({"stay", other.name(), stepNow(), {}});
    }
    void onTriggerExit(Collider& other) override {
        entries.push_back({"exit", other.name(), stepNow(), {}});
    }
};

// Carries its object along at a constant speed, once per physics step.
class Slider : public Component {
  public:
    explicit Slider(Vec3 velocity) : velocity_(velocity) {}

  protected:
    void fixedUpdate() override {
        transform().translate(velocity_ * Time::deltaTime(), Space::World);
    }

  private:
    Vec3 velocity_;
};

// Runs an action in each physics step.
class EachStep : public Component {
  public:
    explicit EachStep(std::function<void()> action) : action_(std::move(action)) {}

  protected:
    void fixedUpdate() override { action_(); }

  private:
    std::function<void()> action_;
};

GameObject* box(Scenario& s, const std::string& name, Vec3 position, Vec3 size = Vec3::one(),
                Transform* parent = nullptr) {
    GameObject* o = s.object(name, parent);
    o->transform().setPosition(position);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
}

RigidBody* floatingBody(GameObject* o) {
    auto* rb = o->addComponent<RigidBody>();
    rb->setUseGravity(false);
    return rb;
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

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

struct ExplosionCase {
    const char* name;
    Vec3 centre;
    float radius;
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
        rb->addForceAtPosition({30.0f, 20.0f, 40.0f}, rb->worldCenterOfMass() + Vec3{0, 0.5f, 0});
        rb->addTorque({5.0f, 7.0f, 3.0f});
    });

    s.seconds(1.0f);

    const FreezeCase& c = GetParam();
    Vec3 p = o->transform().position();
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
    ASSERT_LT(p.y, 9.0f);

    rb->setKinematic(true);
    s.seconds(0.5f);
    expectNear(o->transform().position(), p, 1e-5f);
    EXPECT_LT(Quat::angle(o->transform().rotation(), q), 1e-3f);
    EXPECT_EQ(rb->velocity(), Vec3{});

    rb->setKinematic(false);
    s.frames(1);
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
    auto hit = PhysicsWorld::current().raycast({0.0f, 5.0f, 50.0f}, Vec3::down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, crate);
}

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
            int i = z * (n + 1) + x;
            triangles.insert(triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    }
    GameObject* ground = s.object("Road");
    ground->addComponent<MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));
}

TEST(PhysicsShapes, BodiesRestAndSlideOnATriangleMeshRoad) {
    Scenario s;
    meshGround(s);
    GameObject* pill = s.object("Pill");
    pill->transform().setPosition({-3.0f, 1.5f, -3.0f});
    pill->addComponent<CapsuleCollider>()->setDirection(2);
    pill->addComponent<RigidBody>()->setConstraints(FreezeRotation);
    GameObject* gem = s.object("Gem");
    gem->transform().setPosition({3.0f, 1.0f, 3.0f});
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
        highest = std::max(highest, sledBody->velocity().y);
    }
    EXPECT_LT(highest, 0.05f);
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
    EXPECT_LT(ghost->transform().position().y, -3.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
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
    EXPECT_EQ(crateLog->count("collision"), 2);  // the ground once, the pusher once
    EXPECT_EQ(seen.rigidBody, pusherBody);
    EXPECT_LT(seen.relativeVelocity.x, -2.5f);  // the crate's velocity minus the pusher's
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 0.05f);
    EXPECT_GT(crate->transform().position().x, 3.4f);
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

namespace {

std::uint64_t runPileAndHash() {
    Scenario s;
    buildPhysicsSandbox(s.world.scenes().activeScene());
    s.seconds(3.0f);
    std::uint64_t h = 1469598103934665603ull;
    for (RigidBody* rb : s.world.findObjectsOfType<RigidBody>()) {
        Vec3 p = rb->transform().position();
        Quat q = rb->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            h ^= std::bit_cast<std::uint32_t>(f);
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSamePoses) {
    std::uint64_t first = runPileAndHash();
    std::uint64_t second = runPileAndHash();
    EXPECT_EQ(first, second);
}

TEST(PhysicsSandbox, RunsHeadless) {
    LogCapture capture;
    Scenario s;
    registerPhysicsSandbox(s.world, "Sandbox");
    s.world.scenes().loadSceneAsync("Sandbox");
    s.seconds(4.0f);
    EXPECT_EQ(capture.count("sandbox: blast"), 1);
    EXPECT_GE(capture.count("entered Zone"), 1);
    EXPECT_GE(capture.count("left Zone"), 1);
    for (RigidBody* rb : s.world.findObjectsOfType<RigidBody>())
        EXPECT_GT(rb->transform().position().y, 0.0f) << rb->name();
}

TEST(PhysicsQueries, ContactAngleIgnoresHeight) {
    EXPECT_NEAR(contactAngle({0.0f, 0.7f, 1.0f}), 0.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({1.0f, -3.0f, 0.0f}), 90.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({-1.0f, 0.0f, -1.0f}), 135.0f, 1e-3f);
    EXPECT_NEAR(contactAngle({0.0f, 0.0f, -2.0f}), 180.0f, 1e-3f);
}
