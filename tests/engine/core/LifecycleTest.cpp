// Component lifecycle: the order of moments, late additions, activation, destruction and
// weak handles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "support/Scenario.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {
using Journal = std::vector<std::string>;

int count(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}
// Entries of one frame: what the journal gained while running it.
Journal runFrame(Scenario& s, Journal& j) {
    std::size_t before = j.size();
    s.frames(1);
    return Journal(j.begin() + static_cast<long>(before), j.end());
}
}  // namespace

TEST(Lifecycle, CreatedThenFirstFrameThenEveryFrameInFrameOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    Scenario s;
    s.object("car")->addComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable"}));  // created at once, outside any build

    // A 1/60 s frame runs no physics step on the first frame; the start comes first.
    EXPECT_EQ(runFrame(s, j), (Journal{"a.start", "a.update", "a.late"}));
    EXPECT_EQ(runFrame(s, j), (Journal{"a.fixed", "a.update", "a.late"}));
    EXPECT_EQ(count(j, "a.start"), 1);
}

TEST(Lifecycle, ComponentAddedDuringAFrameStartsOnTheNext) {
    Journal j;
    Scenario s;
    auto* first = s.object("a")->addComponent<Recorder>(j, "a");
    GameObject* other = s.object("b");
    first->onUpdate = [&] {
        if (!other->getComponent<Recorder>()) other->addComponent<Recorder>(j, "b");
    };
    Journal frame1 = runFrame(s, j);
    EXPECT_EQ(count(frame1, "b.awake"), 1);
    EXPECT_EQ(count(frame1, "b.start"), 0);
    EXPECT_EQ(count(frame1, "b.update"), 0);
    Journal frame2 = runFrame(s, j);
    EXPECT_EQ(frame2.front(), "b.start");
    EXPECT_EQ(count(frame2, "b.update"), 1);
}

TEST(Lifecycle, InactiveObjectsWaitToBeCreatedAndAreNotCalled) {
    Journal j;
    Scenario s;
    GameObject* parent = s.object("parent");
    GameObject* child = s.object("child", &parent->transform());
    parent->setActive(false);
    child->addComponent<Recorder>(j, "c");
    s.frames(3);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"c.awake", "c.enable"}));
    s.frames(1);
    EXPECT_EQ(count(j, "c.start"), 1);
    parent->setActive(false);
    EXPECT_EQ(j.back(), "c.disable");
    s.frames(2);
    EXPECT_EQ(count(j, "c.update"), 1);
}

TEST(Lifecycle, DisabledComponentIsSkippedAndStartsWhenEnabled) {
    Journal j;
    Scenario s;
    auto* r = s.object("a")->addComponent<Recorder>(j, "a");
    r->setEnabled(false);
    s.frames(2);
    EXPECT_EQ(count(j, "a.start"), 0);
    EXPECT_EQ(count(j, "a.update"), 0);
    r->setEnabled(true);
    s.frames(1);
    EXPECT_EQ(count(j, "a.start"), 1);
    EXPECT_EQ(count(j, "a.update"), 1);
}

// A component switched off or on by one called before it in the same pass is skipped, or
// called, in that very pass: however the switch is made.
TEST(Lifecycle, ASwitchMadeDuringAPassHoldsForTheRestOfIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& object, Recorder& later, bool on)> turn;
    };
    const Case cases[] = {
        {"object", [](GameObject&, GameObject& o, Recorder&, bool on) { o.setActive(on); }},
        {"parent", [](GameObject& p, GameObject&, Recorder&, bool on) { p.setActive(on); }},
        {"component", [](GameObject&, GameObject&, Recorder& r, bool on) { r.setEnabled(on); }},
    };
    for (const Case& c : cases) {
        Journal j;
        Scenario s;
        auto* first = s.object("first")->addComponent<Recorder>(j, "first");
        GameObject* parent = s.object("parent");
        GameObject* object = s.object("object", &parent->transform());
        auto* later = object->addComponent<Recorder>(j, "later");
        s.frames(1);
        first->onUpdate = [&] { c.turn(*parent, *object, *later, false); };
        Journal off = runFrame(s, j);
        EXPECT_EQ(count(off, "later.update"), 0) << c.name;
        EXPECT_EQ(count(off, "later.late"), 0) << c.name;
        first->onUpdate = [&] { c.turn(*parent, *object, *later, true); };
        Journal on = runFrame(s, j);
        EXPECT_EQ(count(on, "later.update"), 1) << c.name;
        EXPECT_EQ(count(on, "later.late"), 1) << c.name;
        first->onUpdate = nullptr;
        EXPECT_EQ(count(runFrame(s, j), "later.update"), 1) << c.name;
    }
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndHandlesThenTestFalse) {
    Journal j;
    Scenario s;
    GameObject* car = s.object("car");
    GameObject* wheel = s.object("wheel", &car->transform());
    auto* r = wheel->addComponent<Recorder>(j, "w");
    Ref<GameObject> carRef(car);
    Ref<Recorder> wheelRef(r);
    s.frames(1);

    car->addComponent<Recorder>(j, "c")->onUpdate = [&] { s.world.destroy(car); };
    Journal last = runFrame(s, j);  // c starts, then destroys its own object in its update
    // Still there for the rest of the frame it was destroyed in: later steps ran.
    EXPECT_EQ(count(last, "w.late"), 1);
    EXPECT_EQ(count(last, "w.destroy"), 1);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(wheelRef);
    EXPECT_EQ(wheelRef.get(), nullptr);
    EXPECT_EQ(s.world.find("wheel"), nullptr);
    s.frames(2);  // nothing of it is called again
    EXPECT_EQ(count(j, "w.update"), 2);
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    Journal j;
    Scenario s;
    GameObject* car = s.object("car");
    auto* r = car->addComponent<Recorder>(j, "r");
    Ref<Recorder> ref(r);
    s.world.destroy(r);
    EXPECT_TRUE(ref);  // deferred
    s.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(car->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(s.world.find("car"), car);
}

TEST(Lifecycle, TimedDestructionRunsOnScaledTime) {
    Scenario s;
    Ref<GameObject> fire(s.object("fire"));
    s.world.destroy(fire.get(), 1.0f);
    engine::Time::setTimeScale(0.5f);
    s.seconds(1.5f);  // 0.75 s of game time
    EXPECT_TRUE(fire);
    s.seconds(0.6f);
    EXPECT_FALSE(fire);
}

TEST(Lifecycle, AFaultyComponentIsLoggedAndTheFrameGoesOn) {
    Journal j;
    Scenario s;
    engine::LogCapture log;
    s.object("bad")->addComponent<Recorder>(j, "bad")->onUpdate = [] {
        throw std::runtime_error("boom");
    };
    s.object("good")->addComponent<Recorder>(j, "good");
    s.frames(2);
    EXPECT_EQ(count(j, "good.update"), 2);
    EXPECT_EQ(log.count("boom"), 2);
}

TEST(Lifecycle, ReparentingKeepsTheWorldPose) {
    Scenario s;
    GameObject* a = s.object("a");
    a->transform().setPosition({10, 0, 0});
    a->transform().setEulerAngles({0, 90, 0});
    GameObject* b = s.object("b");
    b->transform().setPosition({10, 0, 5});
    b->transform().setParent(&a->transform());
    EXPECT_NEAR(b->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().x, -5.0f, 1e-4f);  // +z of the world is -x of a
    b->transform().setParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, -5.0f, 1e-4f);
    EXPECT_EQ(a->transform().find("b"), nullptr);
}

// World poses are cached; every change above an object must reach it, however deep.
TEST(Lifecycle, WorldPosesFollowEveryChangeAbove) {
    Scenario s;
    GameObject* a = s.object("a");
    GameObject* b = s.object("b", &a->transform());
    GameObject* c = s.object("c", &b->transform());
    c->transform().setLocalPosition({0, 0, 1});
    EXPECT_NEAR(c->transform().position().z, 1.0f, 1e-5f);  // read once: now cached
    a->transform().setLocalPosition({0, 2, 0});
    EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-5f);
    b->transform().setLocalEulerAngles({0, 90, 0});  // c's +z turns toward +x
    EXPECT_NEAR(c->transform().position().x, 1.0f, 1e-5f);
    a->transform().setLocalScale({3, 3, 3});
    EXPECT_NEAR(c->transform().position().x, 3.0f, 1e-4f);
    GameObject* d = s.object("d");
    d->transform().setPosition({0, 10, 0});
    b->transform().setParent(&d->transform(), false);
    EXPECT_NEAR(c->transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(c->transform().rotation().eulerAngles().y, 90.0f, 1e-3f);

    // An object's own matrix follows its own changes too, also one made while a change above
    // had already left it stale, and keeps them when only something above changes.
    const auto expectOwnMatrixHolds = [&](const char* step) {
        const engine::Transform& t = c->transform();
        const Vec3 v{0.5f, -1, 2};
        const Vec3 expected = t.position() + t.rotation() * Vec3::scale(t.lossyScale(), v);
        EXPECT_NEAR(Vec3::distance(t.transformPoint(v), expected), 0.0f, 1e-4f) << step;
    };
    a->transform().setLocalPosition({1, 5, 0});
    c->transform().setLocalPosition({0, 0, 2});
    expectOwnMatrixHolds("moved below a move");
    c->transform().setLocalEulerAngles({30, 0, 0});
    c->transform().setLocalScale({1, 2, 1});
    expectOwnMatrixHolds("turned and stretched");
    d->transform().setLocalEulerAngles({0, 0, 45});
    expectOwnMatrixHolds("turned from above");
}

// A read of a rotation alone, or of a matrix alone, leaves the other stale: a change above must
// still reach what was read, and count as a change of the pose below.
TEST(Lifecycle, APoseReadInPartFollowsEveryChangeAbove) {
    Scenario s;
    GameObject* a = s.object("a");
    GameObject* b = s.object("b", &a->transform());
    GameObject* c = s.object("c", &b->transform());
    b->transform().setLocalPosition({0, 0, 1});
    c->transform().setLocalPosition({0, 0, 1});
    const engine::Transform& t = c->transform();

    EXPECT_NEAR(t.rotation().eulerAngles().y, 0.0f, 1e-3f);  // the rotation alone
    std::uint64_t stamp = t.changeStamp();
    a->transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_NE(t.changeStamp(), stamp);
    EXPECT_NEAR(t.rotation().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-5f);

    a->transform().setLocalScale(Vec3::one());                   // all stale again
    EXPECT_NEAR(t.transformPoint(Vec3::zero()).x, 2.0f, 1e-5f);  // the matrix alone
    stamp = t.changeStamp();
    a->transform().setLocalPosition({0, 3, 0});
    EXPECT_NE(t.changeStamp(), stamp);
    EXPECT_NEAR(t.transformPoint(Vec3::zero()).y, 3.0f, 1e-5f);
    EXPECT_NEAR(t.rotation().eulerAngles().y, 90.0f, 1e-3f);

    // Nothing read since: one change above counts once, and the next one not again.
    stamp = t.changeStamp();
    a->transform().setLocalPosition({0, 4, 0});
    a->transform().setLocalPosition({0, 5, 0});
    EXPECT_EQ(t.changeStamp(), stamp + 1);
}

// A position in an ancestor's space, made from the local poses between, is where the ancestor's
// own inverse puts the world position: turns, offsets and uneven scales on the way included.
TEST(Lifecycle, APositionInAnAncestorsSpaceMatchesItsInverseOfTheWorldPosition) {
    Scenario s;
    GameObject* top = s.object("top");
    top->transform().setPosition({4, 1, -2});
    top->transform().setEulerAngles({10, 30, 0});
    GameObject* car = s.object("car", &top->transform());
    car->transform().setLocalPosition({1, 0, 3});
    car->transform().setLocalEulerAngles({0, -45, 90});
    car->transform().setLocalScale({2, 1, 0.5f});
    GameObject* body = s.object("body", &car->transform());
    body->transform().setLocalPosition({0, 0.4f, 0});
    body->transform().setLocalEulerAngles({0, 0, 20});
    body->transform().setLocalScale({1, 3, 1});
    GameObject* wheel = s.object("wheel", &body->transform());
    wheel->transform().setLocalPosition({0.8f, -0.2f, 1.3f});
    for (const GameObject* ancestor : {top, car, body}) {
        const Vec3 expected =
            ancestor->transform().inverseTransformPoint(wheel->transform().position());
        const Vec3 got = wheel->transform().positionIn(ancestor->transform());
        EXPECT_NEAR(Vec3::distance(got, expected), 0.0f, 1e-4f) << ancestor->name();
    }
}

namespace {
struct Counting : engine::EngineService {
    int frames = 0;
    void beginFrame() override { ++frames; }
};
// Adds a second service from inside its own hook, as a first use from a callback would.
struct Spawning : engine::EngineService {
    void animate(float) override { engine::World::current().ensureService<Counting>(); }
};
}  // namespace

TEST(Services, AServiceAddedDuringAHookRunsFromTheNextFrame) {
    Scenario s;
    s.world.addService<Spawning>();
    s.frames(1);
    auto* added = s.world.service<Counting>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->frames, 0);
    s.frames(2);
    EXPECT_EQ(added->frames, 2);
}
