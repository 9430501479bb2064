// The physics car controllers: the force car's pushes against its caps and its hit rules, the
// velocity car's steps and its heavier-body rule, the simply pushed car's cap, the shield, the
// tail line, and the same drive at 30 and at 120 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/src/vehicles/VehicleScene.h"
#include "vehicles/CarController.h"
#include "vehicles/CarControllerForce.h"
#include "vehicles/CarMovingSimply.h"
#include "vehicles/CarShield.h"
#include "vehicles/CarTail.h"
#include "vehicles/PoliceCar.h"

namespace {

using engine::Vec3;

// The hand-stepped cases write out their expected speeds for this step length, for instance 50000
// N * 0.02 s / 1000 kg = 1 m/s, so another value here would need new numbers there.
constexpr float kStep = 0.02f;

// Physics stepped by hand, one fixed step at a time, so a case reads exactly what one push does.
struct SteppedScene : VehicleScene {
    // Automatic simulation goes off before the first frame, so that frame passes without a physics
    // step and a case starts from a car that has not been pushed yet.
    SteppedScene() {
        engine::PhysicsWorld::current().setAutoSimulation(false);
        frames(1);
    }
    // Moves physics alone and runs no frame; a case that needs frame work as well calls frames()
    // or seconds() itself. Steps(25) is half a second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine::PhysicsWorld::current().simulate(kStep);
    }
};

// Keeps the first contact its object was hit at.
class FirstContact : public engine::Component {
  public:
    bool hit = false;
    Vec3 point;

  protected:
    void onCollisionEnter(const engine::Collision& c) override {
        // Later contacts must not overwrite the first, and a collision reported without contact
        // points does not count, so point means something only once hit is true.
        if (hit || c.contacts.empty()) return;
        hit = true;
        point = c.contacts.front().point;
    }
};

// Each effect gets an object of its own, so a case can read that object's active state. Pass
// active = false where the case has to see the car switch it on.
engine::ParticleSystem* Effect(Scenario& scene, const std::string& name, bool active = true) {
    engine::GameObject* o = scene.object(name);
    o->setActive(active);
    return o->addComponent<engine::ParticleSystem>();
}

// The push of an explosion as the body gets it in one 0.02 s step: strength falling off over the
// radius, from the centre lowered by the upwards modifier.
Vec3 ExplosionKick(Vec3 com, Vec3 centre, float force, float radius, float upwards, float mass) {
    // The falloff uses the distance to the real centre; only the direction below uses the lowered
    // one. With upwards far above the distances involved, such as 300 m, the direction is almost
    // straight up.
    const float d = Vec3::distance(com, centre);
    const Vec3 direction = (com - (centre - Vec3{0, upwards, 0})).normalized();
    // Turns the force into a change of speed: 500000 N at 1 m with a radius of 10 m on 1000 kg
    // gives 500000 * 0.9 * 0.02 / 1000 = 9 m/s. Nothing is clamped, so the body has to be within
    // the radius, or the sign would turn.
    return direction * (force * (1.0f - d / radius) * kStep / mass);
}

// The tolerance holds for each axis by itself, not for the distance between the two vectors.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

// Per step of 0.02 s on 1000 kg: the 50000 N drive is 1 m/s, the 5000 N side force 0.1 m/s.
TEST(CarControllerForce, PushesForwardBrakesAndSteersUnderItsCaps) {
    // One row is one physics step: the car starts at velocity, gets its commands, and must have
    // the velocity after when the step is done.
    struct Case {
        const char* name;
        Vec3 velocity;
        std::function<void(CarControllerForce&)> commands;
        Vec3 after;
    };
    const Case cases[] = {
        {"at rest", {0, 0, 0}, [](CarControllerForce&) {}, {0, 0, 1}},
        {"at the top speed it still steers",
         {0, 0, 20},
         [](CarControllerForce& c) { c.OnPushMoveRight(); },
         {0.1f, 0, 20}},
        {"braking", {0, 0, 5}, [](CarControllerForce& c) { c.OnPushBreak(); }, {0, 0, 4}},
        {"braking at rest stops the car dead",
         {1, 0, -0.5f},
         [](CarControllerForce& c) { c.OnPushBreak(); },
         {0, 0, 0}},
        {"at the side cap",
         {-10, 0, 5},
         [](CarControllerForce& c) { c.OnPushMoveLeft(); },
         {-10, 0, 6}},
        {"counter-steer after steering right",
         {3, 0, 5},
         [](CarControllerForce& c) {
             // Both commands come before the single step, so no push to the right is ever applied;
             // the first only tells the release which way to counter. One counter push takes 0.1
             // off 3, while the drive adds 1 to 5.
             c.OnPushMoveRight();
             c.OnReleaseMove();
         },
         {2.9f, 0, 6}},
        {"counter-steer ends once the slide turns",
         {-0.5f, 0, 5},
         [](CarControllerForce& c) {
             // The car already slides left, against the side that was steered. One more counter
             // push would give -0.6; the slide is set to 0 instead.
             c.OnPushMoveRight();
             c.OnReleaseMove();
         },
         {0, 0, 6}},
    };
    for (const Case& c : cases) {
        SteppedScene scene;
        CarControllerForce& car = scene.Car<CarControllerForce>();
        scene.frames(1);
        // Set after the frame and before the commands, so the one step below starts from exactly
        // this velocity.
        car.mRigidBody->setVelocity(c.velocity);
        c.commands(car);
        scene.Steps(1);
        ExpectNear(car.mRigidBody->velocity(), c.after, 1e-3f, c.name);
    }
}

TEST(CarControllerForce, CounterSteerStopsTheSlideAndStaysIdle) {
    SteppedScene scene;
    CarControllerForce& car = scene.Car<CarControllerForce>();
    // Without the drive, the side force is the only push in this case.
    car.mForwardForce = 0.0f;
    scene.frames(1);
    car.OnPushMoveRight();
    // Ten pushes of 0.1 m/s make 1.0; after the release, nine counter pushes leave 0.1.
    scene.Steps(10);
    EXPECT_NEAR(car.mRigidBody->velocity().x, 1.0f, 1e-3f);
    car.OnReleaseMove();
    scene.Steps(9);
    EXPECT_NEAR(car.mRigidBody->velocity().x, 0.1f, 1e-3f);
    scene.Steps(3);  // down to about 0, a push past it, and the slide is stopped
    EXPECT_FALSE(car.mIsSideBreaking);
    EXPECT_EQ(car.mRigidBody->velocity().x, 0.0f);
    // The stop has to last: a counter push still at work would change the side speed by 0.1 m/s in
    // each of these steps.
    scene.Steps(5);
    EXPECT_EQ(car.mRigidBody->velocity().x, 0.0f);
}

// A body coming in slowly at the car's front, back or side: heavy ones (more than 5 times the
// car) take control away from the front or back only, once.
TEST(CarControllerForce, HeavyFrontOrRearHitsThrowTheCarOnceAndTakeControlAway) {
    struct Case {
        const char* name;
        float massRatio;
        Vec3 from;  // where the body comes from, relative to the car
        bool alreadyWrecked;
        // The state expected afterwards. On the car wrecked beforehand it is true from the start,
        // so it cannot show whether the hit did anything; thrown can.
        bool takesControl;
        bool thrown;
    };
    const Case cases[] = {
        {"heavy from the front", 6, {0, 0, 4.1f}, false, true, true},
        {"heavy from behind", 6, {0, 0, -4.1f}, false, true, true},
        {"heavy from the side", 6, {2.1f, 0, 0}, false, false, false},
        {"again on a burning car", 6, {0, 0, 4.1f}, true, true, false},
    };
    for (const Case& c : cases) {
        SteppedScene scene;
        CarControllerForce& car = scene.Car<CarControllerForce>();
        // The car stands still, so the closing speed is that of the other body alone.
        car.mForwardForce = 0.0f;
        // Starts inactive, so an active fire afterwards means that the hit lit it.
        car.mFireList = {Effect(scene, "Fire", false)};
        auto* camera = scene.object("Camera")->addComponent<engine::Camera>();
        car.mCamera = camera;
        car.mIsOutofControl = c.alreadyWrecked;
        engine::RigidBody* other =
            scene.Body("Heavy", c.from, c.massRatio * VehicleScene::kCarMass);
        other->setConstraints(engine::FreezeNone);
        // Heads for the car at 1 m/s, so the ten steps below cover 0.2 m and the hit has to fall
        // within them.
        other->setVelocity(c.from.normalized() * -1.0f);
        engine::LogCapture log;
        scene.frames(1);
        scene.Steps(10);

        // One line is expected in all four cases, also where the hit changes nothing, so this
        // proves the bodies did meet in those too. The mass is 6 * 1000 kg.
        EXPECT_EQ(log.count("hit:Heavy    mass :6000   degree :"), 1) << c.name;
        EXPECT_EQ(car.mIsOutofControl, c.takesControl) << c.name;
        // In control, the car cannot turn or leave its height, and a throw would have no effect on
        // it; losing control lifts both limits.
        EXPECT_EQ(car.mRigidBody->constraints(),
                  c.takesControl ? engine::FreezeNone
                                 : (engine::FreezeRotation | engine::FreezePositionY))
            << c.name;
        const bool burning = car.mFireList.front()->gameObject().activeSelf();
        EXPECT_EQ(burning, c.thrown) << c.name;
        if (c.thrown)
            EXPECT_GT(car.mRigidBody->velocity().y, 2.0f) << c.name;
        else
            EXPECT_NEAR(car.mRigidBody->velocity().y, 0.0f, 0.1f) << c.name;
        // The camera zooms in at once and out again 2 s later.
        scene.seconds(0.5f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.thrown ? 30.0f : 60.0f) << c.name;
        // That makes 2.5 s since the hit, past the 2 s of the zoom. Where nothing was thrown, the
        // view stays at 60 at both readings.
        scene.seconds(2.0f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << c.name;
    }
}

// Lighter bodies: a light one is nudged aside; police still in control only flash the shield;
// a wrecked police car and any other body are blown away from below the contact.
TEST(CarControllerForce, LighterBodiesArePushedOrShowTheShield) {
    struct Case {
        const char* name;
        float mass;
        const char* tag;
        int police;                    // 0 none, 1 in control, 2 out of control
        // These are the explosion's values as ExplosionKick takes them, not a plain force along
        // one axis.
        float force, radius, upwards;  // the push expected; force 0: none
        // Subtracted from the contact point to get the centre of the push: {0, 1, 1} puts it 1 m
        // below the contact and 1 m back along z, {1, 1, 0} 1 m below and 1 m to the left.
        Vec3 offset;
        // Whether the hit also uses up one big-hit effect, which moves mHitBigThingIndex from 0 to
        // 1.
        bool impact;
    };
    const Case cases[] = {
        {"light body", 50, "Untagged", 0, 400, 7, 300, {0, 1, 1}, false},
        {"any other body", 1000, "Untagged", 0, 500000, 10, 300000, {1, 1, 0}, true},
        {"exactly 5 times the car", 5000, "Untagged", 0, 500000, 10, 300000, {1, 1, 0}, true},
        {"police without a police car", 1000, "Police", 0, 0, 0, 0, {}, false},
        {"police in control", 1000, "Police", 1, 0, 0, 0, {}, false},
        {"wrecked police", 1000, "Police", 2, 400000, 10, 100000, {1, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SteppedScene scene;
        HitEffectManager& effects = scene.Effects();
        CarControllerForce& car = scene.Car<CarControllerForce>();
        car.mForwardForce = 0.0f;
        engine::GameObject* shieldObject = scene.object("Shield");
        car.mCarShield = shieldObject->addComponent<CarShield>();
        car.mCarShield->mShield = shieldObject->addComponent<engine::ParticleSystem>();
        car.mCarShield->mCount = -1.0f;
        engine::RigidBody* other = scene.Body("Other", {0, 0, 4.1f}, c.mass, c.tag);
        other->setConstraints(engine::FreezeNone);
        // The tag and the component are set independently, so a row can have the Police tag
        // without a PoliceCar; such a body gets no push either.
        if (c.police) {
            auto* police = other->gameObject().addComponent<PoliceCar>();
            police->mIsOutofControl = c.police == 2;
            police->setEnabled(false);  // not driving: only its state counts here
        }
        // Sits on the other body and records the point from which the expected push is worked out.
        auto* contact = other->gameObject().addComponent<FirstContact>();
        scene.frames(1);
        // At 0.5 m/s the body moves 0.01 m a step, so the loop below ends very close to where the
        // two first touch.
        other->setVelocity({0, 0, -0.5f});
        while (!contact->hit)
            scene.Steps(1);
        // The push asked for at the contact is not in the velocity yet; it arrives with the next
        // step. Speed and centre of mass are therefore read here, before that step moves the body.
        const Vec3 before = other->velocity();
        const Vec3 com = other->worldCenterOfMass();
        scene.Steps(1);

        const Vec3 kick = other->velocity() - before;
        if (c.force > 0) {
            const Vec3 expected =
                ExplosionKick(com, contact->point - c.offset, c.force, c.radius, c.upwards, c.mass);
            // Only the height is compared, since the contact itself also changes the speed along
            // z. Before the falloff, the pushes are worth 400 * 0.02 / 50 = 0.16 m/s for the light
            // body, 10 m/s at 500000 N on 1000 kg and 2 m/s on 5000 kg.
            EXPECT_NEAR(kick.y, expected.y, 0.1f * expected.y) << c.name;
        } else {
            EXPECT_NEAR(kick.y, 0.0f, 1e-3f) << c.name;
        }
        // The masses used are 50, 1000 and 5000 kg, so this merely separates the light body, which
        // leaves the shield dark, from the rest.
        const bool shield = c.mass >= 100;
        EXPECT_EQ(car.mCarShield->mShield->isPlaying(), shield) << c.name;
        EXPECT_EQ(effects.mHitBigThingIndex, c.impact ? 1 : 0) << c.name;
        // Holds at exactly 5 times the mass too: control is lost only above that.
        EXPECT_FALSE(car.mIsOutofControl) << c.name;
    }
}

// Runs on the plain scene, where physics moves along with the frames, because what follows losing
// control is watched over time and not step by step.
TEST(CarControllerForce, OutOfControlFreesTheBodyBurnsAndStopsTheTrails) {
    VehicleScene scene;
    CarControllerForce& car = scene.Car<CarControllerForce>();
    car.mFireList = {Effect(scene, "Fire", false)};
    auto* trail = scene.object("Trail")->addComponent<engine::TrailRenderer>();
    car.mTrailRenderer = {trail};
    scene.seconds(0.5f);
    const float speed = car.mRigidBody->velocity().z;
    // Gives the last check its meaning: a car that had hardly moved would keep its speed whether
    // it was still driven or not.
    ASSERT_GT(speed, 5.0f);

    car.OutOfContorl();
    scene.seconds(0.5f);
    EXPECT_EQ(car.mRigidBody->constraints(), engine::FreezeNone);
    EXPECT_TRUE(car.mFireList.front()->gameObject().activeSelf());
    EXPECT_FALSE(trail->emitting);
    EXPECT_NEAR(car.mRigidBody->velocity().z, speed, 0.05f);  // it coasts, no more drive
}

// 10 m/s^2 forward, 20 braking, 10 sideways, 20 back to straight; caps at 10 m/s either way.
TEST(CarController, SetsTheVelocityFromItsAccelerations) {
    // drive gets the scene as well as the car, because the commands have to fall between the
    // steps. forward and sideways are the speeds along z and x at the end.
    struct Case {
        const char* name;
        std::function<void(CarController&, SteppedScene&)> drive;
        float forward, sideways;
    };
    const Case cases[] = {
        {"accelerating half a second", [](CarController&, SteppedScene& s) { s.Steps(25); }, 5, 0},
        {"up to the cap", [](CarController&, SteppedScene& s) { s.Steps(100); }, 10, 0},
        {"braking to a stop, not below",
         [](CarController& c, SteppedScene& s) {
             // A hundred steps would add 20 m/s and are capped at 10. Braking takes 0.4 a step, 16
             // in all, so without a floor at 0 the car would end up in reverse.
             s.Steps(100);
             c.OnPushBreak();
             s.Steps(40);
         },
         0, 0},
        {"steering left to the cap",
         [](CarController& c, SteppedScene& s) {
             // Each direction has its own cap: 100 steps of 0.2 would give 20 on both, and both
             // stop at 10.
             c.OnPushMoveLeft();
             s.Steps(100);
         },
         10, -10},
        {"steering right, then back toward straight",
         [](CarController& c, SteppedScene& s) {
             // 25 steps of 0.2 bring both speeds to 5. Ten more take 0.4 each off the side, 5 - 4
             // = 1, while forward goes on to 5 + 2 = 7.
             c.OnPushMoveRight();
             s.Steps(25);
             c.OnReleaseMove();
             s.Steps(10);
         },
         7, 1},
        {"straight again, not past it",
         [](CarController& c, SteppedScene& s) {
             // The way back is worth 20 * 0.4 = 8, more than the 5 gained, so the side speed has
             // to stop at 0. Forward gets all 45 steps: 45 * 0.2 = 9.
             c.OnPushMoveRight();
             s.Steps(25);
             c.OnReleaseMove();
             s.Steps(20);
         },
         9, 0},
    };
    for (const Case& c : cases) {
        SteppedScene scene;
        CarController& car = scene.Car<CarController>();
        // The height is left free, so when the climb set below disappears, the controller's step
        // took it away and not a constraint.
        car.mRigidBody->setConstraints(engine::FreezeRotation);
        scene.frames(1);
        car.mRigidBody->setVelocity({0, 5, 0});  // its own step never keeps a climb
        c.drive(car, scene);
        ExpectNear(car.mRigidBody->velocity(), {c.sideways, 0, c.forward}, 1e-3f, c.name);
    }
}

TEST(CarController, OnlyBodiesMoreThanThreeTimesHeavierTakeControlFromTheFrontOrBack) {
    struct Case {
        const char* name;
        float massRatio;
        Vec3 from;
        bool takesControl;
    };
    const Case cases[] = {
        {"3.5 times from the front", 3.5f, {0, 0, 4.1f}, true},
        {"3.5 times from behind", 3.5f, {0, 0, -4.1f}, true},
        {"exactly 3 times", 3.0f, {0, 0, 4.1f}, false},
        {"3.5 times from the side", 3.5f, {2.1f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SteppedScene scene;
        CarController& car = scene.Car<CarController>();
        car.mCurrentAcculate = 0.0f;
        car.mFireList = {Effect(scene, "Fire", false)};
        engine::RigidBody* other =
            scene.Body("Heavy", c.from, c.massRatio * VehicleScene::kCarMass);
        other->setConstraints(engine::FreezeNone);
        engine::LogCapture log;
        scene.frames(1);
        other->setVelocity(c.from.normalized() * -1.0f);
        // At 1 m/s the body covers 0.2 m in these ten steps, enough to reach the car.
        scene.Steps(10);

        EXPECT_EQ(car.mIsOutofControl, c.takesControl) << c.name;
        EXPECT_EQ(car.mFireList.front()->gameObject().activeSelf(), c.takesControl) << c.name;
        // The line belongs to losing control and shows the flag as it was before the change, hence
        // False. A count of one also means that control was taken only once.
        EXPECT_EQ(log.count("hit: mIsOutofControl :False"), c.takesControl ? 1 : 0) << c.name;
        if (c.takesControl) {
            EXPECT_GT(car.mRigidBody->velocity().y, 2.0f) << c.name;
        }
    }
}

TEST(CarMovingSimply, PushesUpToItsSpeedCapKeepingTheDirection) {
    SteppedScene scene;
    engine::RigidBody* body = scene.Body("Simple", {}, VehicleScene::kCarMass);
    auto* car = body->gameObject().addComponent<CarMovingSimply>();
    car->mRigidBody = body;
    scene.frames(1);
    scene.Steps(50);  // 10000 N on 1000 kg: 0.2 m/s a step
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-3f);
    // 150 steps of 0.2 would make 30 m/s without the cap.
    scene.Steps(100);
    // Capped before each push: at most one push past the cap.
    EXPECT_GE(body->velocity().length(), 15.0f - 1e-3f);
    EXPECT_LE(body->velocity().length(), 15.2f + 1e-3f);

    // The cap works on the length of the whole velocity: 30 sideways is cut to 15 in the same
    // direction, then the step's push adds 0.2 ahead.
    body->setVelocity({-30, 0, 0});
    scene.Steps(1);
    ExpectNear(body->velocity(), {-15, 0, 0.2f}, 1e-3f, "thrown sideways");

    car->mIsOutofControl = true;
    body->setVelocity({0, 0, 1});
    // Twenty pushes would have added 4 m/s, and the cap is far off, so an unchanged speed means no
    // push at all.
    scene.Steps(20);
    ExpectNear(body->velocity(), {0, 0, 1}, 1e-4f, "out of control");
}

TEST(CarShield, ShowsForHalfASecondPerHitAndStopsAfterFiveSecondsFromTheStart) {
    VehicleScene scene;
    engine::GameObject* o = scene.object("Shield");
    auto* shield = o->addComponent<CarShield>();
    shield->mShield = o->addComponent<engine::ParticleSystem>();
    // Started by hand and without a hit, so what stops it is the limit of five seconds from the
    // start: still on at 4.9 s, off at 5.1 s.
    shield->mShield->play();
    scene.seconds(4.9f);
    EXPECT_TRUE(shield->mShield->isPlaying());
    scene.seconds(0.2f);
    EXPECT_FALSE(shield->mShield->isPlaying());

    // The second round shows that a shield which has run out can be shown again for its full time.
    // The readings at 0.45 and 0.55 s lie on both sides of the half second.
    for (int hit = 0; hit < 2; ++hit) {
        shield->ShowShield();
        scene.seconds(0.45f);
        EXPECT_TRUE(shield->mShield->isPlaying()) << hit;
        scene.seconds(0.1f);
        EXPECT_FALSE(shield->mShield->isPlaying()) << hit;
    }
}

// Moving 0.15 m a frame, a point goes down every second frame (0.3 m > 0.2 m).
TEST(CarTail, KeepsTheNewestHundredPointsSoTheLineFollowsTheCar) {
    VehicleScene scene;
    engine::GameObject* o = scene.object("Tail");
    auto* tail = o->addComponent<CarTail>();
    tail->mLineRenderer = o->addComponent<engine::LineRenderer>();
    scene.frames(1);
    for (int frame = 1; frame <= 300; ++frame) {
        // Worked out from the frame number and not added up, so rounding does not pile up over the
        // 300 frames.
        o->transform().setPosition({0, 0, 0.15f * frame});
        scene.frames(1);
        // Frame 1 is only 0.15 m from the start, frame 2 records a point at 0.3 m, and frame 3 is
        // again only 0.15 m past it, so there is still one point.
        if (frame == 3) {
            ASSERT_EQ(tail->mTailList.size(), 1u);
            EXPECT_FLOAT_EQ(tail->mTailList.front().z, 0.3f);
        }
    }
    // 300 frames record 150 points; the oldest 50 have been dropped.
    ASSERT_EQ(tail->mTailList.size(), 100u);
    const engine::LineRenderer& line = *tail->mLineRenderer;
    // The car's own position comes first, followed by the 100 recorded points from newest to
    // oldest.
    ASSERT_EQ(line.positionCount(), 101);
    EXPECT_FLOAT_EQ(line.position(0).z, 45.0f);  // where the car is
    EXPECT_FLOAT_EQ(line.position(1).z, 45.0f);  // the newest point, just recorded
    EXPECT_NEAR(line.position(100).z, 45.0f - 99 * 0.3f, 1e-3f);
    // Starts at the second pair, because positions 0 and 1 are the same place in this frame. An
    // even spacing shows that points are dropped from the old end only.
    for (int i = 2; i <= 100; ++i)
        EXPECT_NEAR(line.position(i - 1).z - line.position(i).z, 0.3f, 1e-3f) << i;
}

// The same drive (3 s forward, 1 s steering right, 1 s braking), given at the same moments of
// real time, ends in the same place at 30 and at 120 frames a second.
TEST(CarControllers, DriveTheSameAtAnyFrameRate) {
    struct Commands {
        std::function<void()> steer, release, brake;
    };
    // Each call builds its own scene, so the two frame rates share nothing. The plain scene is
    // used because its physics has to follow the frames here.
    auto run = [](const std::string& kind, float framesPerSecond) {
        VehicleScene scene;
        engine::HeadlessDriver driver(scene.world, 1.0f / framesPerSecond);
        Commands commands;
        engine::RigidBody* body = nullptr;
        if (kind == "force") {
            CarControllerForce& car = scene.Car<CarControllerForce>();
            // The commands hold the car by reference and are therefore good only as long as this
            // call's scene.
            commands = {[&car] { car.OnPushMoveRight(); }, [&car] { car.OnReleaseMove(); },
                        [&car] { car.OnPushBreak(); }};
            body = car.mRigidBody.get();
        } else if (kind == "velocity") {
            CarController& car = scene.Car<CarController>();
            commands = {[&car] { car.OnPushMoveRight(); }, [&car] { car.OnReleaseMove(); },
                        [&car] { car.OnPushBreak(); }};
            body = car.mRigidBody.get();
        } else {
            body = scene.Body("Simple", {}, VehicleScene::kCarMass);
            body->gameObject().addComponent<CarMovingSimply>()->mRigidBody = body;
            // This car is given no commands; empty ones let it go through the same five seconds as
            // the others.
            commands = {[] {}, [] {}, [] {}};
        }
        driver.runSeconds(3.0f);
        commands.steer();
        driver.runSeconds(1.0f);
        commands.release();
        commands.brake();
        driver.runSeconds(1.0f);
        // The position is returned by value, so it outlives the scene that ends with this call.
        return body->transform().position();
    };
    for (const char* kind : {"force", "velocity", "simple"}) {
        const Vec3 slow = run(kind, 30.0f);
        const Vec3 fast = run(kind, 120.0f);
        // Two cars that never moved would also end in the same place; this rules that out.
        EXPECT_GT(slow.z, 20.0f) << kind;
        EXPECT_LT(Vec3::distance(slow, fast), 0.05f) << kind;
    }
}
