// The road under a race path: cross-sections follow the path and lie across it along its normal;
// a closed path's road closes; the built road spans its width, stands on a solid deck tagged
// "Wall" without gaps on bends, and catches a landing volume however fast it falls.
#include <gtest/gtest.h>

#include <cmath>

#include "content/path/RoadBuilder.h"
#include "engine/paths/RacePathComponent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/Scenario.h"

using engine::PathPoint;
using engine::RacePath;
using engine::Vec3;

namespace {
// Counts how often its trigger volume starts touching something tagged "Wall".
class WallCounter : public engine::Component {
  public:
    // Counts beginnings of contact, not frames spent touching. A volume that enters two colliders
    // tagged "Wall" can count twice, so tests ask for at least one.
    int entries = 0;

  protected:
    void onTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().compareTag("Wall")) ++entries;
    }
};

// A quarter circle of the given radius, from (0, 0, 0) heading +z and turning right.
RacePath Bend(float radius) {
    // Thirteen points stand 7.5 degrees apart. At angle 0 the outward direction is -x, which puts
    // the point at the origin with its normal toward +x; at 90 degrees the point is (radius, 0,
    // radius) with its normal toward -z. The normal is thus the inward direction, which is the
    // right-hand side on a right turn.
    std::vector<PathPoint> points;
    for (int i = 0; i <= 12; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / 12.0f;
        const Vec3 centre{radius, 0, 0};
        const Vec3 outward{-std::cos(a), 0, std::sin(a)};
        points.push_back({centre + outward * radius, outward * -1.0f});
    }
    return RacePath(points, false);
}

// The ray reaches 20 m, so an empty result from 5 m above the road means that nothing lies within
// 15 m below it.
std::optional<engine::RaycastHit> Down(Vec3 from) {
    return engine::PhysicsWorld::current().raycast(
        from, Vec3::down(), 20.0f, engine::PhysicsWorld::current().defaultRaycastLayers());
}
}  // namespace

TEST(RoadBuilder, CrossSectionsFollowThePathAndLieAcrossIt) {
    RacePath straight(
        {{{0, 0, 0}, Vec3::right()}, {{0, 0, 50}, Vec3::right()}, {{0, 0, 100}, Vec3::right()}},
        false);
    std::vector<engine::StripFrame> frames = RoadFrames(straight, {});
    // At least 100 sections over 100 m means they stand no more than about a metre apart.
    ASSERT_GE(frames.size(), 100u);
    EXPECT_NEAR(frames.front().position.z, 0.0f, 1e-3f);
    EXPECT_NEAR(frames.back().position.z, 100.0f, 1e-3f);
    for (const auto& f : frames) {
        EXPECT_NEAR(f.right.x, 1.0f, 1e-3f);
        EXPECT_FLOAT_EQ(f.width, 6.4f);
    }
    // The span is given in metres along the path. Its two ends must get sections of their own at
    // exactly 30 and 45, whatever the spacing between them, so that neighbouring spans can meet.
    std::vector<engine::StripFrame> part = RoadFrames(straight, {}, {30, 45});
    EXPECT_NEAR(part.front().position.z, 30.0f, 1e-3f);
    EXPECT_NEAR(part.back().position.z, 45.0f, 1e-3f);

    std::vector<PathPoint> ring;
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853f * i / 16.0f;
        Vec3 outward{std::sin(a), 0, std::cos(a)};
        ring.push_back({outward * 40.0f, outward});
    }
    std::vector<engine::StripFrame> loop = RoadFrames(RacePath(ring, true), {});
    // A closed road repeats its first section at the end. Without that repeat the strip would stop
    // one section short and leave an opening.
    EXPECT_LT(Vec3::distance(loop.front().position, loop.back().position), 1e-2f);
}

TEST(RoadBuilder, TheRoadSpansItsWidthUnderThePath) {
    Scenario s;
    auto* path = s.object("Path")->addComponent<engine::RacePathComponent>(
        RacePath({{{0, 0, 0}, Vec3::right()}, {{0, 0, 80}, Vec3::right()}}, false));
    engine::GameObject* road = BuildRoad(*path);
    auto* surface = road->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(surface && surface->mesh);
    EXPECT_NEAR(surface->mesh->boundsMin().x, -3.2f, 1e-3f);
    EXPECT_NEAR(surface->mesh->boundsMax().x, 3.2f, 1e-3f);
    EXPECT_NEAR(surface->mesh->boundsMax().z, 80.0f, 1e-3f);
    // The search includes the road object itself, which carries the surface, so the count is that
    // renderer plus four on its children.
    EXPECT_EQ(road->getComponentsInChildren<engine::MeshRenderer>().size(), 5u);
    // The shoulders are drawn beyond the surface, and the deck's sides hang from their edges.
    const float outer = 3.2f + RoadStyle{}.shoulder;
    auto* shoulders =
        road->transform().find("RoadShoulders")->gameObject().getComponent<engine::MeshRenderer>();
    EXPECT_NEAR(shoulders->mesh->boundsMin().x, -outer, 0.05f);
    EXPECT_NEAR(shoulders->mesh->boundsMax().x, outer, 0.05f);
    EXPECT_NEAR(shoulders->mesh->boundsMax().y, RoadStyle{}.barrierHeight - 0.2f + 0.16f, 0.05f);
    auto* sides =
        road->transform().find("RoadSides")->gameObject().getComponent<engine::MeshRenderer>();
    EXPECT_NEAR(sides->mesh->boundsMin().y, -RoadStyle{}.depth - 0.3f, 1e-3f);
    EXPECT_NEAR(sides->mesh->boundsMax().x, outer, 1e-3f);
}

TEST(RoadBuilder, ALongRoadIsDrawnInStretchesThatMeetEndToEnd) {
    Scenario s;
    auto* path = s.object("Path")->addComponent<engine::RacePathComponent>(
        RacePath({{{0, 0, 0}, Vec3::right()}, {{0, 0, 400}, Vec3::right()}}, false));
    engine::GameObject* road = BuildRoad(*path);
    // The first stretch is the road object itself and the later ones are its children. They are
    // picked out by name because shoulders and sides are children as well.
    std::vector<const engine::Mesh*> surfaces{
        road->getComponent<engine::MeshRenderer>()->mesh.get()};
    for (std::size_t i = 0; i < road->transform().childCount(); ++i) {
        const engine::GameObject& child = road->transform().child(i)->gameObject();
        if (child.name() == "RoadStretch")
            surfaces.push_back(child.getComponent<engine::MeshRenderer>()->mesh.get());
    }
    ASSERT_EQ(surfaces.size(), 3u) << "150 + 150 + 100 m";
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        EXPECT_NEAR(surfaces[i]->boundsMin().z, 150.0f * i, 1e-2f);
        // The last stretch takes what is left: for i = 2 the end is the smaller of 400 and 450, so
        // it is 100 m long.
        EXPECT_NEAR(surfaces[i]->boundsMax().z, std::min(400.0f, 150.0f * (i + 1)), 1e-2f);
    }
    // Three stretches with five renderers each.
    EXPECT_EQ(road->getComponentsInChildren<engine::MeshRenderer>().size(), 15u);
}

TEST(RoadBuilder, TheDeckCarriesTheWholeSurfaceOnABendAndNothingBeyondIt) {
    Scenario s;
    auto* path = s.object("Path")->addComponent<engine::RacePathComponent>(Bend(30.0f));
    // The quarter circle is about 47 m long, so the built part runs from 10 m to about 37 m and
    // leaves bare path at both ends for the check after the loop.
    BuildRoad(*path, {}, {10, path->length() - 10});
    s.frames(1);
    const RoadStyle style;
    // Samples every half metre, staying half a metre inside the span, so a joint between deck
    // pieces that opens on the outside of the bend shows up as a missed ray.
    for (float d = 10.5f; d < path->length() - 10.5f; d += 0.5f) {
        const Vec3 centre = path->pointAtDistance(d);
        const Vec3 across = path->normalAtDistance(d);
        // With a road 6.4 m wide the edges lie at 3.2 m, so 3.1 is just inside them. The ray after
        // this loop goes down at 3.8 m on the right, the inner side of the bend, and must find
        // nothing.
        for (float offset : {-3.1f, 0.0f, 3.1f}) {
            auto hit = Down(centre + across * offset + Vec3{0, 5, 0});
            ASSERT_TRUE(hit) << "a hole in the deck at " << d << ", offset " << offset;
            EXPECT_TRUE(hit->gameObject->compareTag("Wall"));
            EXPECT_NEAR(hit->point.y, 0.0f, 0.02f) << d << ", " << offset;
        }
        EXPECT_FALSE(Down(centre + across * (style.width * 0.5f + 0.6f) + Vec3{0, 5, 0}))
            << "the deck reaches past the road's edge at " << d;
    }
    EXPECT_FALSE(Down(path->pointAtDistance(5) + Vec3{0, 5, 0})) << "nothing before the span";
}

TEST(RoadBuilder, ALandingVolumeFallingAHundredMetresASecondStillTouchesTheDeck) {
    // At 100 m/s a frame moves the volume by 1.67 m or 3.33 m, far more than its own height of 0.3
    // m. A thin deck could lie wholly between two positions, so it is the deck's depth that gives
    // the volume something to touch.
    for (float frameSeconds : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(frameSeconds);
        Scenario s;
        auto* path = s.object("Path")->addComponent<engine::RacePathComponent>(
            RacePath({{{0, 0, 0}, Vec3::right()}, {{0, 0, 80}, Vec3::right()}}, false));
        BuildRoad(*path);
        // A car's landing volume: 0.3 m tall, on a body that follows its transform.
        engine::GameObject* car = s.object("Car");
        // With all axes frozen the physics neither drops nor turns the body; only the positions
        // set below move it, so the speed is exact.
        car->addComponent<engine::RigidBody>()->setConstraints(engine::FreezeAll);
        auto* volume = car->addComponent<engine::BoxCollider>();
        volume->setSize({1.45f, 0.3f, 3.6f});
        volume->setTrigger(true);
        auto* counter = car->addComponent<WallCounter>();
        car->transform().setPosition({0, 2.0f, 40});
        s.frames(2);
        // The volume must start clear of the deck, or the fall would prove nothing.
        ASSERT_EQ(counter->entries, 0);
        // In both runs the volume's centre comes to y = -1.33: after two steps at 60 frames a
        // second (2, 0.33, -1.33) and after one at 30. The loop ends at the first contact, or
        // after six steps if there is none.
        for (int i = 0; i < 6 && counter->entries == 0; ++i) {
            car->transform().setPosition(car->transform().position() -
                                         Vec3{0, 100.0f * frameSeconds, 0});
            s.world.runFrame(frameSeconds);
        }
        EXPECT_GE(counter->entries, 1);
    }
}
