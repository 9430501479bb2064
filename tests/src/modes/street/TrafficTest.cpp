// Traffic on the street the game builds: waking when the getaway car comes within range, the
// speed cap, losing control above height 1 or when hit, held cars, and nothing of it while the
// street is not running.
#include <gtest/gtest.h>

#include "StreetScene.h"
#include "content/street/StreetCars.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/DestoryCar.h"
#include "modes/street/VehicleNormal.h"
#include "race/CurrentRace.h"

namespace {
using engine::Vec3;

// A small car x metres across and z metres ahead of the getaway car, facing along the street.
VehicleNormal& Ahead(StreetScene& street, float z, float x = 3, float speed = 10) {
    // The distance holds only at the time of the call, since it is measured from where the getaway
    // car stands then. The car belongs to the scene, so callers keep just the reference.
    engine::GameObject* root = StreetSmallTrafficTemplate(0).instantiate();
    root->transform().setPosition(street.car().transform().position() + Vec3{x, 0, z});
    auto* car = root->getComponent<VehicleNormal>();
    // Replaces the template's speed before any frame has run, so the car never drives at another
    // one.
    car->mSpeed = speed;
    return *car;
}
}  // namespace

// The two cars straddle the 150 m limit, one and a half times 100 m. With 3 m to the side their
// straight distances are about 149.03 m and 152.03 m, so the offset does not change which one
// wakes.
TEST(VehicleNormal, WakesWithinOneAndAHalfTimesItsDistanceAndDrivesUnderItsCap) {
    StreetScene street(1);
    // Set by hand instead of breaking out: traffic sees a running street while the test leaves the
    // getaway car's own start alone.
    street.car().mIsGameStart = true;
    VehicleNormal& near = Ahead(street, 149);
    // On the other side of the road, so the nearer car is not in its lane.
    VehicleNormal& far = Ahead(street, 152, -3);
    street.scene.frames(1);
    EXPECT_TRUE(near.mIsTrigger);
    EXPECT_FALSE(far.mIsTrigger);
    street.scene.seconds(2.0f);
    EXPECT_NEAR(near.mRigidBody->velocity().length(), 10.0f, 0.05f) << "capped";
    // Speed and direction are checked apart. A normalised z close to 1 leaves no room for sideways
    // or vertical motion.
    EXPECT_NEAR(near.mRigidBody->velocity().normalized().z, 1.0f, 1e-3f) << "straight ahead";
    EXPECT_LT(far.mRigidBody->velocity().length(), 0.1f);
}

TEST(VehicleNormal, StopsDrivingAboveHeightOneUntilSomethingClearsIt) {
    StreetScene street(1);
    street.car().mIsGameStart = true;
    // 40 m is well inside the waking range, so the car is driving before it is lifted.
    VehicleNormal& car = Ahead(street, 40);
    street.scene.seconds(1.0f);
    ASSERT_TRUE(car.mIsTrigger);
    // Raised by 1.5 m from where it stands, which takes a car on the road past the height limit of
    // 1.
    car.transform().setPosition(car.transform().position() + Vec3{0, 1.5f, 0});
    street.scene.frames(1);
    EXPECT_TRUE(car.mIsOutofControl);
    // Landing on the road, tagged "Ground", clears it: the car drives on.
    EXPECT_TRUE(street.RunUntil([&] { return !car.mIsOutofControl; }, 2.0f));
    // Measured after control has come back. At 10 m/s half a second gives 5 m at most, so 2 m
    // leaves time to pick up speed but fails a car that merely rolls.
    const float z = car.transform().position().z;
    street.scene.seconds(0.5f);
    EXPECT_GT(car.transform().position().z, z + 2);
}

// Each row delivers one hand-made collision to a fresh car. No frame runs inside the loop, so cars
// standing on the same spot never push each other.
TEST(VehicleNormal, ASmallCarLosesControlWhenHitAndABigOneShowsAnImpact) {
    struct Case {
        const char* tag;
        bool big;
        bool outOfControl;
    };
    // "Ground" is the one tag here that leaves a small car in control. The last row repeats the
    // first row's "Player" on a big car, so only the size makes the difference.
    const Case cases[] = {{"Player", false, true},    {"Wall", false, true},
                          {"NormalCar", false, true}, {"Police", false, true},
                          {"Ground", false, false},   {"Player", true, false}};
    StreetScene street(1);
    for (const Case& c : cases) {
        // The rows share the same checks, so the trace is what names the failing one.
        SCOPED_TRACE(std::string(c.tag) + (c.big ? " on a big car" : ""));
        engine::GameObject* root =
            (c.big ? StreetBigTrafficTemplate(0) : StreetSmallTrafficTemplate(0)).instantiate();
        root->transform().setPosition({-25.5f, 0, 600});
        auto* car = root->getComponent<VehicleNormal>();
        engine::GameObject* other = street.scene.object("Other");
        other->setTag(c.tag);
        engine::Collision hit;
        hit.gameObject = other;
        // One contact point, 2 m behind the car at z 600 and half a metre up, with its normal
        // pointing along the street.
        hit.contacts.push_back({{-25.5f, 0.5f, 598}, {0, 0, 1}, 0});
        engine::ComponentEvents::collisionEnter(*car, hit);
        EXPECT_EQ(car->mIsOutofControl, c.outOfControl);
        // Comparing the two truth values tests both directions: a knocked car must have every axis
        // free, and the others must still have at least one frozen.
        EXPECT_EQ(car->mRigidBody->constraints() == engine::FreezeNone, c.outOfControl)
            << "a knocked small car is free to tumble";
    }
}

// Both cars stand well within the 150 m waking range, so distance cannot be why they stay still:
// one is held by its flag, the other by the street not running.
TEST(VehicleNormal, HeldCarsStayStillAndNothingDrivesWhileTheStreetIsNotRunning) {
    StreetScene street(1);
    VehicleNormal& held = Ahead(street, 20);
    // Must be cleared before the street runs, or the car would be free to wake like its neighbour.
    held.mIsTeachingTrigger = false;
    VehicleNormal& idle = Ahead(street, 30);
    street.car().mIsGameStart = false;
    street.scene.seconds(1.0f);
    EXPECT_FALSE(idle.mIsTrigger) << "no waking while the street is not running";
    street.car().mIsGameStart = true;
    // A push given by hand: zero after one frame shows that a held car is actively stopped and not
    // merely left undriven.
    held.mRigidBody->setVelocity({0, 0, 5});
    street.scene.frames(1);
    EXPECT_EQ(held.mRigidBody->velocity(), Vec3{});
    street.scene.seconds(1.0f);
    EXPECT_TRUE(idle.mIsTrigger);
    // Half its speed of 10 after a second is enough to show that it drives, without depending on
    // how fast it accelerates.
    EXPECT_GT(idle.mRigidBody->velocity().z, 5.0f);
    EXPECT_LT(held.mRigidBody->velocity().length(), 0.1f);
}

// Four lookups: the car's own object, a child that has to be climbed from, an object with no
// traffic car above it, and null, which is accepted and gives null.
TEST(VehicleNormal, FindsTheTrafficCarBehindAColliderOnItsOwnObjectOrAnAncestor) {
    StreetScene street(1);
    engine::GameObject* root = StreetSmallTrafficTemplate(0).instantiate();
    auto* car = root->getComponent<VehicleNormal>();
    EXPECT_EQ(VehicleNormal::GetVehicleNormal(root), car);
    EXPECT_EQ(VehicleNormal::GetVehicleNormal(&root->transform().find("Body")->gameObject()), car);
    EXPECT_EQ(VehicleNormal::GetVehicleNormal(street.scene.object("Lamp")), nullptr);
    EXPECT_EQ(VehicleNormal::GetVehicleNormal(nullptr), nullptr);
}

// A sink at a crossing takes traffic away, and only traffic: the getaway car hangs straight
// under the street, which went with it when the sink removed whatever held a collider.
TEST(DestoryCar, RemovesATrafficCarAndNothingElseThatCrossesIt) {
    StreetScene street(1);
    street.BreakOut();
    engine::GameObject* sink = street.scene.object("Sink");
    auto* box = sink->addComponent<engine::BoxCollider>();
    // The box is centred on its object, so it reaches 2 m to each side of the point where the cars
    // are put.
    box->setSize({4, 4, 4});
    box->setTrigger(true);
    sink->addComponent<DestoryCar>();
    // Taken once, as a fixed point of the street. The getaway car drives on from here and is set
    // back to this point later.
    const Vec3 at = street.car().transform().position() + Vec3{0, 0, 30};
    sink->transform().setPosition(at);
    street.scene.frames(2);

    // Created 60 m ahead and so outside the sink, then moved in, which makes the sink see a car
    // entering.
    VehicleNormal& car = Ahead(street, 60);
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards. The
    // plain reference to the car must not be touched after the frames below.
    engine::Ref<engine::GameObject> traffic{&car.gameObject()};
    car.transform().setPosition(at);
    street.scene.frames(3);
    EXPECT_FALSE(traffic) << "the traffic car is gone";

    engine::Ref<engine::GameObject> getaway{&street.car().gameObject()};
    engine::Transform* streetRoot = street.car().transform().parent();
    ASSERT_TRUE(streetRoot);
    // The parent is watched as well as the car: if the sink removed the object above the collider,
    // the whole street would go.
    engine::Ref<engine::GameObject> holder{&streetRoot->gameObject()};
    street.car().transform().setPosition(at);
    street.scene.frames(3);
    EXPECT_TRUE(getaway) << "the getaway car stays";
    EXPECT_TRUE(holder) << "and so does what holds it";
}

TEST(VehicleNormal, TheStreetListsTheLiveBlocksTrafficAfterTheGetawayCar) {
    StreetScene street(8);
    CurrentRace& race = *CurrentRace::Get();
    int spawned = 0;
    // Counted from the blocks' own children, independently of the race's list, so the two can be
    // held against each other.
    for (const engine::Ref<StreeBlock>& block : street.street->mBlockList)
        spawned +=
            static_cast<int>(block->gameObject().getComponentsInChildren<VehicleNormal>().size());
    // With no traffic the loop below would hardly run and would prove nothing.
    ASSERT_GT(spawned, 0) << "level 8 fills its first block";
    EXPECT_EQ(race.CarCount(), 1 + spawned);
    RaceCar player;
    ASSERT_TRUE(race.GetCar(0, player));
    // For a car on the street the lane is simply its x position.
    EXPECT_EQ(player.mLane, street.car().transform().position().x);
    // Index 0 is the getaway car, so traffic starts at 1 and ends at the number spawned.
    for (int i = 1; i < race.CarCount(); ++i) {
        RaceCar car;
        ASSERT_TRUE(race.GetCar(i, car));
        EXPECT_GT(car.mDistanceTravelled, player.mDistanceTravelled) << "ahead of the bank";
        EXPECT_FALSE(car.mIsDeath);
    }
    RaceCar none;
    // The count itself is one past the last valid index: with four traffic cars it is 5, and only
    // 0 to 4 are answered.
    EXPECT_FALSE(race.GetCar(race.CarCount(), none));
}
