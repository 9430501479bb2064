// The street's police cars: the chase car's side ram by tier and its contacts by the other
// side's kind, its side volume's push and spin-out, its front volume's held bounce, the
// road-block car's skid, the ambush, the getaway car paying for spun-out police, big things and
// the bank's parked police, and the wreck's wait before the arrest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PoliceStreet.h"
#include "content/street/StreetCars.h"
#include "content/street/StreetHazards.h"
#include "content/street/StreetPolice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "modes/street/BankCarfreezed.h"
#include "modes/street/PoliceFrontHitPlayer.h"
#include "modes/street/PoliceSideToHitPlayer.h"
#include "modes/street/StreeBankCar.h"
#include "modes/street/TriggerBigThingHitSomething.h"
#include "modes/street/TriggerVechicleFreeRotate.h"
#include "modes/street/VehicleNormal.h"
#include "modes/street/VehiclePolice.h"
#include "modes/street/VehiclePolice2.h"
#include "modes/street/VehiclePolice3.h"
#include "race/CarDecor.h"
#include "race/HitEffectConfig.h"
#include "race/HitEffectManager.h"
#include "ui/MainUI.h"

namespace {
using engine::Vec3;

// A contact as the physics world reports it to the car: the other side's object, collider and
// body, one point, its normal pointing from the other side toward the car.
engine::Collision Contact(engine::GameObject& other, Vec3 normal) {
    engine::Collision c;
    c.gameObject = &other;
    c.collider = other.getComponent<engine::Collider>();
    // The body is looked up through the parents because traffic carries its collider on a child
    // named Body and its rigid body on the root. Passing that child still reports both.
    c.rigidBody = other.getComponentInParent<engine::RigidBody>();
    c.contacts.push_back({other.transform().position() + Vec3{0, 0.3f, 0}, normal, 0});
    return c;
}

// Cars chase toward +z and the normal points back at the car, so (0, 0, -1) means the other side
// is straight ahead and (1, 0, 0) means it is on the car's left.
const Vec3 kFront{0, 0, -1};
const Vec3 kSide{1, 0, 0};

// A chase car of the tier in play beside the getaway car, well off to its side.
VehiclePolice& ChaseCar(PoliceStreet& s, int tier) {
    // The tier follows the street's block counter: 0, 20 and 40 are the first counters of tiers 1,
    // 2 and 3, so the dispatcher itself picks a car of the wanted tier.
    s.street.street->mIndex = tier == 1 ? 0 : (tier == 2 ? 20 : 40);
    // The free car has to be noted before the dispatch, since once in use it is no longer the one
    // this call returns. Its mIsInUse flag afterwards tells whether the dispatch went through or
    // was refused.
    VehiclePolice* next = s.police.GetUnUseChasePolice();
    s.police.TryToCreatChasePolice();
    if (next && next->mIsInUse) return *next;
    // This failure does not stop the test. The pool's first car is returned only because a
    // reference is needed, so later failures in the same test may just follow from this one.
    ADD_FAILURE() << "no chase car of tier " << tier;
    return *s.police.mPoliceList.front();
}

engine::GameObject& Standing(const engine::Prefab& prefab, Vec3 at) {
    engine::GameObject* o = prefab.instantiate();
    // No frame runs between making the object and moving it, so its first per-frame step already
    // finds it in place.
    o->transform().setPosition(at);
    return *o;
}
}  // namespace

TEST(VehiclePolice, ASideRamExplodesItAndLowersTheGetawayLimitByItsTierForTwoSeconds) {
    const struct {
        int tier;
        // The drop is taken off the getaway car's limit of 28 without a floor at zero: tier 1
        // leaves 8, tier 2 leaves 3 and tier 3 leaves -2.
        float drop;
    } cases[] = {{1, 20}, {2, 25}, {3, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        // Each tier gets a street of its own, so neither the gap between dispatches nor a lowered
        // limit carries over from the case before.
        PoliceStreet s(5);
        VehiclePolice& police = ChaseCar(s, c.tier);
        s.car().mMaxSpeed = 28;
        police.mRigidBody->setVelocity({2, 0, 30});
        // The handler is called directly instead of letting physics bring the cars together, so
        // the normal and the velocity at the moment of contact are exactly the ones set here.
        engine::ComponentEvents::collisionEnter(police, Contact(s.car().gameObject(), kSide));
        EXPECT_TRUE(police.mIsDead);
        EXPECT_TRUE(police.mIsOutofControl);
        EXPECT_FLOAT_EQ(s.car().mMaxSpeed, 28 - c.drop);
        EXPECT_TRUE(s.car().mIsDeceleration);
        // The drift of +2 to the right comes back as -1 to the left. Only the sideways part of the
        // velocity is checked.
        EXPECT_NEAR(police.mRigidBody->velocity().x, -1.0f, 1e-4f) << "sent against its drift";
        // Just past the two seconds, so the slowdown has run out and the full 28 must be back, not
        // merely part of it.
        s.street.scene.seconds(2.1f);
        EXPECT_FLOAT_EQ(s.car().mMaxSpeed, 28);
        EXPECT_FALSE(s.car().mIsDeceleration);
    }
}

TEST(VehiclePolice, WhatAContactDoesDependsOnTheOtherSidesKindAndTheAngle) {
    const struct {
        const char* what;
        bool big;  // big traffic (heavier), else small traffic (lighter)
        bool bigThing;
        Vec3 normal;
        bool dies;
    } cases[] = {
        {"heavier, front", true, false, kFront, true},
        {"heavier, side", true, false, kSide, false},
        {"big thing, front", false, true, kFront, true},
        {"big thing, side", false, true, kSide, false},
        {"lighter traffic, front", false, false, kFront, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PoliceStreet s(5);
        VehiclePolice& police = ChaseCar(s, 1);
        engine::GameObject& other = Standing(
            c.big ? StreetBigTrafficTemplate(0) : StreetSmallTrafficTemplate(0), {-25.5f, 0, 900});
        engine::GameObject& body = other.transform().find("Body")->gameObject();
        // Only the tag turns this light traffic car into a big thing. The same car untagged, hit
        // by the front, leaves the police alive, so the tag decides and not the weight. It goes on
        // the child because that is the object the contact names.
        if (c.bigThing) body.setTag("BigThing");
        // The capture has to be open before the contact, because the line is written while the
        // contact is handled.
        engine::LogCapture log;
        engine::ComponentEvents::collisionEnter(police, Contact(body, c.normal));
        EXPECT_EQ(police.mIsDead, c.dies);
        const bool logged = std::find(log.lines().begin(), log.lines().end(),
                                      "-- police : " + police.gameObject().name() + "  hit Body") !=
                            log.lines().end();
        // Both heavier traffic and a big thing kill on a front hit, but only the traffic hit
        // writes the line. A side hit that kills nothing writes none either.
        EXPECT_EQ(logged, c.dies && !c.bigThing);
        // With lighter traffic the outcome turns round: the police car drives on and the traffic
        // car is the wreck. The contact names the child, but the state sits on the root.
        if (!c.big && !c.bigThing) {
            EXPECT_TRUE(other.getComponent<VehicleNormal>()->mIsDead) << "rammed traffic";
        }
    }

    // A dead getaway car only puts it out of control; a second death changes nothing.
    PoliceStreet s(5);
    VehiclePolice& police = ChaseCar(s, 1);
    // The getaway car must be dead before the contact, since the same contact with a living one
    // takes another path.
    s.car().IAmDead(s.car().transform().position());
    engine::ComponentEvents::collisionEnter(police, Contact(s.car().gameObject(), kFront));
    EXPECT_TRUE(police.mIsOutofControl);
    EXPECT_FALSE(police.mIsDead);
    police.IAmDead(police.transform().position());
    // Taken after the first death. No frame runs before the second call, so the velocity can be
    // compared exactly, and a second throw would show as a change.
    const Vec3 spin = police.mRigidBody->velocity();
    police.IAmDead(police.transform().position());
    EXPECT_TRUE(police.mIsDead);
    EXPECT_EQ(police.mRigidBody->velocity().x, spin.x);
}

TEST(PoliceSideToHitPlayer, PushesTowardTheGetawayCarAndSpinsOutTenAheadOrThreeSecondsAhead) {
    {
        PoliceStreet s(5);
        VehiclePolice& police = ChaseCar(s, 1);
        PoliceSideToHitPlayer& side = *police.mPoliceSideToHitPlayer;
        engine::Collider& getaway = *s.car().gameObject().getComponent<engine::Collider>();
        auto place = [&](Vec3 offset) {
            // Placed anew before each frame, because the frame moves both cars and an offset set
            // once would drift away from the value under test.
            police.transform().setPosition(s.car().transform().position() + offset);
            police.mRigidBody->setVelocity({0, 0, s.car().mMaxSpeed * 2});
        };
        // On the left, so a push toward the getaway car is along +x, and 2 m behind, so neither of
        // the rules for being ahead can start.
        place({-3.6f, 0, -2});
        engine::ComponentEvents::triggerEnter(side, getaway);
        s.street.scene.frames(1);
        EXPECT_TRUE(side.mIsSlideToPlayer);
        // mSideForce is a range, with x its lower and y its upper end, so the drawn push is only
        // known to lie between them.
        EXPECT_GE(police.mCurentForce.x, police.mSideForce.x) << "toward the car on its right";
        EXPECT_LE(police.mCurentForce.x, police.mSideForce.y);
        // Beside the getaway car the police car's own limit is pulled to that car's limit. This
        // still holds while the getaway car brakes, when only the push stops.
        EXPECT_EQ(police.mCurrentMaxSpeed, s.car().mMaxSpeed);
        s.car().OnPushBreak();
        place({-3.6f, 0, -2});
        s.street.scene.frames(1);
        EXPECT_EQ(police.mCurentForce.x, 0.0f) << "no push while the getaway car brakes";
        EXPECT_EQ(police.mCurrentMaxSpeed, s.car().mMaxSpeed);
        // The brake is released and the volume left before the timing starts, so the spin-out
        // below comes from being ahead and not from a push still going on.
        s.car().OnReleaseBreak();
        engine::ComponentEvents::triggerExit(side, getaway);

        // Ahead for under 3 s, back behind for a frame, ahead again: the count starts over.
        for (int frame = 0; frame < 150; ++frame) {
            // 2 m ahead is short of the 10 m that spins the car out at once, so only the time
            // spent ahead can count here.
            place({-3.6f, 0, 2});
            s.street.scene.frames(1);
        }
        place({-3.6f, 0, -2});
        s.street.scene.frames(1);
        // One frame behind clears the count instead of pausing it. At 60 frames a second the 150
        // frames above are 2.5 s, so a paused count would end the next stretch after about 0.5 s
        // and not 3 s.
        EXPECT_EQ(side.mOverPlayerTime, 0.0f);
        float aheadFor = 0;
        // The 4 s bound ends the loop if the spin-out never comes, and the checks after it then
        // fail instead of the test hanging.
        while (!police.mIsOutofControl && aheadFor < 4.0f) {
            place({-3.6f, 0, 2});
            s.street.scene.frames(1);
            aheadFor += engine::Time::deltaTime();
        }
        EXPECT_TRUE(police.mIsOutofControl);
        EXPECT_NEAR(aheadFor, 3.0f, 0.05f);
    }
    PoliceStreet again(5, StreetScene::With::StreetAlone, false, 1);
    VehiclePolice& leading = ChaseCar(again, 1);
    // 11 m is past the 10 m mark, and a single frame is far too short for the three-second rule,
    // so only the distance can cause this spin-out.
    leading.transform().setPosition(again.car().transform().position() + Vec3{-3.6f, 0, 11});
    again.street.scene.frames(1);
    EXPECT_TRUE(leading.mIsOutofControl) << "10 m or more ahead spins it out at once";
}

TEST(PoliceFrontHitPlayer, HoldsTheCarAtItsBounceVelocityForAQuarterSecond) {
    PoliceStreet s(5);
    VehiclePolice& police = ChaseCar(s, 1);
    PoliceFrontHitPlayer& front =
        *police.gameObject().getComponentInChildren<PoliceFrontHitPlayer>();
    police.mRigidBody->setVelocity({1, 0, 40});
    engine::ComponentEvents::triggerEnter(front,
                                          *s.car().gameObject().getComponent<engine::Collider>());
    const Vec3 bounce = police.mRigidBody->velocity();
    // The forward speed of 40 is thrown away and replaced by 3 to 10, while the sideways speed
    // keeps its incoming 1 and is shifted by up to 5 either way, giving -4 to 6.
    EXPECT_GE(bounce.z, 3.0f);
    EXPECT_LE(bounce.z, 10.0f);
    EXPECT_GE(bounce.x, 1 - 5.0f);
    EXPECT_LE(bounce.x, 1 + 5.0f);
    EXPECT_TRUE(front.mIsPause);
    float held = 0;
    while (front.mIsPause && held < 1.0f) {
        // A wrong speed is forced in before every frame. While the hold lasts, the frame has to
        // write the bounce back over it.
        police.mRigidBody->setVelocity({0, 0, 50});
        s.street.scene.frames(1);
        held += engine::Time::deltaTime();
        // The frame that ends the hold no longer has to restore the bounce, so the speed is only
        // compared while the hold is still on. That last frame is counted in the time, which the
        // tolerance below allows for.
        if (front.mIsPause) {
            EXPECT_EQ(police.mRigidBody->velocity().z, bounce.z);
        }
    }
    EXPECT_NEAR(held, 0.25f, 0.02f);
}

TEST(VehiclePolice2, SkidsOnceWithinSixtyAlongTheStreetWithATorqueInItsRange) {
    auto skid = [](engine::Vec2 torque, float* gapAtSkid) {
        PoliceStreet s(5);
        HitEffectConfig::mInstance->mPolice2StopTorque = torque;
        s.police.TryToCreatBlockPolice();
        // On a fresh street the pool's first car is the one dispatched. It starts 150 m ahead and
        // faces the getaway car, so the gap shrinks toward 60 by itself.
        VehiclePolice2& police = *s.police.mPolice2List.front();
        // Physics moves the cars before the per-frame step looks at the gap, so the gap read
        // after a frame is the one that frame's check saw.
        float gap = 0, before = 0;
        for (int frame = 0; frame < 600 && !police.mIsOutofControl; ++frame) {
            s.street.scene.frames(1);
            // Keeps the gap one frame old, so that at the skid the two values bracket the
            // threshold: 60 or more in the frame before, less than 60 in the skidding frame.
            before = gap;
            gap = std::fabs(police.transform().position().z - s.CarZ());
        }
        EXPECT_TRUE(police.mIsOutofControl);
        EXPECT_GE(before, 60.0f) << "the frame before the skid saw 60 or more";
        if (gapAtSkid) *gapAtSkid = gap;
        // The torque shows up as spin only once physics has stepped, so a few frames pass before
        // the angular velocity is read.
        s.street.scene.frames(3);
        return police.mRigidBody->angularVelocity().y;
    };
    float gap = 0;
    // Equal ends leave nothing to chance in the draw, so these two runs measure the spin at the
    // bottom and the top of the range.
    const float low = skid({150000, 150000}, &gap);
    EXPECT_LT(gap, 60.0f) << "the gap its skidding frame saw";
    const float high = skid({350000, 350000}, nullptr);
    const float drawn = skid({150000, 350000}, nullptr);
    EXPECT_GT(low, 0.0f) << "spins about its up direction";
    // The torques differ by 350000 / 150000, about 2.33. Asking for only 1.8 leaves room for spin
    // lost over the frames in between.
    EXPECT_GT(high, low * 1.8f);
    EXPECT_GE(drawn, low * 0.95f);
    EXPECT_LE(drawn, high * 1.05f);
}

TEST(VehiclePolice3, TakesAChaseCarAtTwentyCarriesItOutAndLetsItChase) {
    {
        PoliceStreet s(5, StreetScene::With::Interface);
        auto* ambush = Standing(StreetAmbushTemplate(), {-25.5f, 0, s.CarZ() + 80.0f})
                           .getComponentInChildren<VehiclePolice3>();
        engine::GameObject& ambushObject = ambush->gameObject();
        // The plain pointer cannot tell when the ambush is gone, while this reference turns false.
        // After that point the ambush pointer must not be used.
        engine::Ref<VehiclePolice3> alive = ambush;
        // Taken out of the list now, because the list goes away with the ambush while the object
        // itself is expected to stay and be active.
        engine::Ref<engine::GameObject> marks = ambush->mActiveList.front();
        float gap = 0;
        for (int frame = 0; frame < 600 && !ambush->mIsTrigger; ++frame) {
            // Read before the frame runs, so when the loop ends it holds the gap going into the
            // frame that triggered.
            gap = ambushObject.transform().position().z - s.CarZ();
            s.street.scene.frames(1);
        }
        ASSERT_TRUE(ambush->mIsTrigger);
        EXPECT_LE(gap, 20.0f) << "the gap its triggering frame saw";
        // The band from 18.5 to 20 is what one frame's travel may cover. A smaller gap would mean
        // the trigger came late.
        EXPECT_GT(gap, 18.5f) << "the frame before saw more than 20";
        VehiclePolice* car = ambush->mPoliceCar.get();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->mIsInUse);
        // The car is in use while its driving component is off, so the dispatcher does not see it
        // as free and nothing but the ambush moves it.
        EXPECT_FALSE(car->enabled()) << "carried, not driving";
        EXPECT_FALSE(car->mPoliceSideToHitPlayer->enabled());
        for (int frame = 0; frame < 3; ++frame) {
            s.street.scene.frames(1);
            EXPECT_LT(
                (car->transform().position() - ambush->mMovePoint->transform().position()).length(),
                1.0f)
                << "carried along the move point";
        }
        s.street.scene.seconds(kAmbushSeconds + 0.2f);
        EXPECT_FALSE(alive) << "the ambush goes once its car is out";
        EXPECT_TRUE(car->enabled());
        EXPECT_TRUE(car->mPoliceSideToHitPlayer->enabled());
        EXPECT_TRUE(marks->activeSelf());
    }
    // No free car under the limit: the ambush stays triggered and never tries again.
    PoliceStreet none(0, StreetScene::With::Interface);
    auto* idle = Standing(StreetAmbushTemplate(), {-25.5f, 0, none.CarZ() + 15.0f})
                     .getComponentInChildren<VehiclePolice3>();
    none.street.scene.frames(2);
    EXPECT_TRUE(idle->mIsTrigger);
    // Going from 0 to 5 makes a car available, so an ambush that tried again would get one in the
    // next frames and the checks below would notice.
    for (VehicleBronConfig& stage : none.street.street->mVehicleBornList)
        stage.mPoliceNumber = 5;
    none.street.scene.frames(2);
    EXPECT_EQ(idle->mPoliceCar.get(), nullptr);
    EXPECT_EQ(none.police.GetPoliceNumber(), 0);
}

TEST(VehiclePolice3, AnAmbushRemovedHalfWayGivesItsCarBackToTheChase) {
    PoliceStreet s(5, StreetScene::With::Interface);
    engine::GameObject& ambushObject =
        Standing(StreetAmbushTemplate(), {-25.5f, 0, s.CarZ() + 10.0f});
    // At 10 m the getaway car is already inside the 20 m trigger distance, so the ambush takes its
    // car in these first frames.
    s.street.scene.frames(2);
    VehiclePolice* car = ambushObject.getComponentInChildren<VehiclePolice3>()->mPoliceCar.get();
    ASSERT_NE(car, nullptr);
    engine::destroy(&ambushObject);
    s.street.scene.frames(1);
    // The car has to be switched back on when the ambush goes early. Left off, it would stay in
    // use without driving and keep taking up a place under the limit.
    EXPECT_TRUE(car->enabled());
    // Driving again, it falls behind in time and goes back to its pool.
    EXPECT_TRUE(s.street.RunUntil([&] { return !car->mIsInUse; }, 10.0f));
}

TEST(PlayerVehicles, TouchingPolicePaysForEverySpunOutChaseCarOnce) {
    PoliceStreet s(5, StreetScene::With::Interface);
    // Three cars put in play at once, no frame between: nothing else touches them.
    VehiclePolice& spun1 = *s.police.mPoliceList[0];
    VehiclePolice& spun2 = *s.police.mPoliceList[1];
    VehiclePolice& driving = *s.police.mPoliceList[2];
    for (VehiclePolice* car : {&spun1, &spun2, &driving})
        car->UsePoliceVehicle();
    // Spun out but not dead is the state that pays. The third car stays under control to show that
    // it neither pays nor dies.
    spun1.OutOfContorl();
    spun2.OutOfContorl();
    // Off to the side and 30 m behind keeps them clear of real contacts, yet within the 50 m
    // beyond which a car goes back to its pool.
    for (VehiclePolice* car : {&spun1, &spun2, &driving})
        car->transform().setPosition(s.car().transform().position() + Vec3{8, 0, -30});
    const float money = s.street.result()->mTotalMoney;
    // The touched car is the one still driving, yet the touch settles every spun-out car in play:
    // two of them bring 2000, which is 1000 each. Being dead afterwards is what keeps them from
    // paying again.
    engine::ComponentEvents::collisionEnter(s.car(), Contact(driving.gameObject(), kSide));
    EXPECT_FLOAT_EQ(s.street.result()->mTotalMoney - money, 2000.0f);
    EXPECT_TRUE(spun1.mIsDead && spun2.mIsDead);
    EXPECT_FALSE(driving.mIsDead);
    EXPECT_TRUE(s.car().mIsDeceleration);
    engine::ComponentEvents::collisionEnter(s.car(), Contact(driving.gameObject(), kSide));
    EXPECT_FLOAT_EQ(s.street.result()->mTotalMoney - money, 2000.0f) << "each pays once";
    const std::vector<int> inPlay = s.car().CurrentPoliceCar();
    // Dead cars still count as in play, so all three are listed.
    EXPECT_EQ(inPlay.size(), 3u);
}

TEST(TriggerBigThingHitSomething, WrecksPoliceOnceAndTrafficEveryTimeAndLetsTheGetawayCarPass) {
    PoliceStreet s(5);
    engine::GameObject& big = Standing(StreetBigThingTemplate(0), {-14.0f, 0, 700});
    auto& volume = *big.getComponentInChildren<TriggerBigThingHitSomething>();
    VehiclePolice& police = ChaseCar(s, 1);
    engine::Collider& policeCollider = *police.gameObject().getComponent<engine::Collider>();
    const int effects = HitEffectManager::mInstance->mHitBigThingIndex2;
    engine::ComponentEvents::triggerEnter(volume, policeCollider);
    EXPECT_TRUE(police.mIsDead);
    // The wreck's body has lost all its constraints, so it can tumble freely.
    EXPECT_EQ(police.mRigidBody->constraints(), engine::FreezeNone);
    engine::ComponentEvents::triggerEnter(volume, policeCollider);
    EXPECT_NE(HitEffectManager::mInstance->mHitBigThingIndex2, effects) << "the level-2 impact";

    engine::GameObject& traffic = Standing(StreetSmallTrafficTemplate(1), {-20.0f, 0, 700});
    engine::Collider& trafficCollider =
        *traffic.transform().find("Body")->gameObject().getComponent<engine::Collider>();
    for (int sweep = 0; sweep < 2; ++sweep) {
        auto* body = traffic.getComponent<engine::RigidBody>();
        // Stopped before each sweep, so any speed measured afterwards comes from this push and not
        // from the last one. The second sweep hits a car that is already dead and must still move
        // it.
        body->setVelocity({});
        engine::ComponentEvents::triggerEnter(volume, trafficCollider);
        s.street.scene.frames(2);
        EXPECT_GT(body->velocity().length(), 1.0f) << "pushed at sweep " << sweep;
        EXPECT_TRUE(traffic.getComponent<VehicleNormal>()->mIsDead);
    }

    // Passing the volume must neither kill the getaway car nor lower its limit, so the limit is
    // noted first.
    const float limit = s.car().mMaxSpeed;
    engine::ComponentEvents::triggerEnter(volume,
                                          *s.car().gameObject().getComponent<engine::Collider>());
    EXPECT_FALSE(s.car().mIsDead);
    EXPECT_EQ(s.car().mMaxSpeed, limit);
}

TEST(TriggerVechicleFreeRotate, ABigThingReachingTheCarFreesItsBody) {
    StreetScene street(8);
    engine::GameObject& traffic = Standing(StreetSmallTrafficTemplate(0), {-25.5f, 0, 800});
    auto* free = AddChild(traffic, "FreeRotate")->addComponent<TriggerVechicleFreeRotate>();
    free->mRigidBody = traffic.getComponent<engine::RigidBody>();
    // Both objects stand far from the traffic car and from each other, so only the events fed in
    // by hand reach the volume.
    engine::GameObject& big = Standing(StreetBigThingTemplate(1), {0, 0, -500});
    engine::GameObject& other = Standing(StreetSmallTrafficTemplate(2), {0, 0, -700});
    // The ordinary car has to come first: once the big thing has freed the body, a wrong release
    // by this one could no longer be seen.
    engine::ComponentEvents::triggerEnter(*free, *other.getComponentInChildren<engine::Collider>());
    EXPECT_NE(free->mRigidBody->constraints(), engine::FreezeNone) << "only a big thing frees it";
    engine::ComponentEvents::triggerEnter(*free, *big.getComponent<engine::Collider>());
    EXPECT_EQ(free->mRigidBody->constraints(), engine::FreezeNone);
}

TEST(BankCarfreezed, TheGetawayCarPassingFreezesTheThrownPoliceOfTheLiveSet) {
    StreetScene street(8);
    street.BreakOut();
    StreeBlockStart& start = street.start();
    // The count is checked first because all_of is true for an empty list, which would let the
    // wait below succeed at once.
    ASSERT_EQ(start.mPoliceCar.size(), 3u);
    ASSERT_TRUE(street.RunUntil(
        [&] {
            return std::all_of(start.mPoliceCar.begin(), start.mPoliceCar.end(),
                               [](const auto& b) { return b->constraints() == engine::FreezeAll; });
        },
        3.0f))
        << "the bank's freeze volume never froze the thrown police";
    // A reset brings a new set, free to be thrown again, and the volume freezes that one.
    street.street->ResetBlock();
    street.scene.frames(1);
    ASSERT_EQ(start.mPoliceCar.size(), 3u);
    EXPECT_EQ(start.mPoliceCar.front()->constraints(), engine::FreezeNone);
    // The freeze component must point at the new set's bodies as well. If it kept the old ones,
    // the new police would never be frozen.
    EXPECT_EQ(start.mStartBankStreet->getComponent<StreeBankCar>()->mPoliceCar.front().get(),
              start.mPoliceCar.front().get());
}

TEST(PlayerVehicles, TheArrestWaitsForTheWreckToRestThenTwoSecondsAndNeverPastTwelve) {
    {
        StreetScene street(8, StreetScene::With::Interface);
        street.BreakOut();
        PlayerVehicles& car = street.car();
        const int arrests = MainUI::mInstance->mUnderArrestTimes;
        car.IAmDead(car.transform().position());
        const double died = engine::Time::time();
        // -1 stands for not yet at rest. Only the first moment of sleep is recorded, and if none
        // comes the value stays below the time of death, so the check after the wait fails.
        double rested = -1;
        ASSERT_TRUE(street.RunUntil(
            [&] {
                if (rested < 0 && car.mRigidBody->isSleeping()) rested = engine::Time::time();
                return MainUI::mInstance->mUnderArrestTimes > arrests;
            },
            13.0f));
        ASSERT_GT(rested, died) << "the wreck came to rest";
        EXPECT_NEAR(engine::Time::time() - rested, 2.0, 0.05);
    }
    // A wreck that never rests: the arrest comes 12 s after the death all the same.
    StreetScene street(8, StreetScene::With::Interface);
    street.BreakOut();
    PlayerVehicles& car = street.car();
    const int arrests = MainUI::mInstance->mUnderArrestTimes;
    car.IAmDead(car.transform().position());
    const double died = engine::Time::time();
    ASSERT_TRUE(street.RunUntil(
        [&] {
            // Spun again each time the condition is checked, so the body never falls asleep and
            // only the 12 s limit can bring the arrest.
            car.mRigidBody->setAngularVelocity({0, 3, 0});
            return MainUI::mInstance->mUnderArrestTimes > arrests;
        },
        13.0f));
    EXPECT_NEAR(engine::Time::time() - died, 12.0, 0.05);
}

TEST(PoliceManager, OnTheEndlessStreetPoliceComeAndNoneIsLeftInPlayOffTheStreetOrBehind) {
    StreetScene street(8);
    street.data->AddData("Account.BlockType", "1", "");
    for (VehicleBronConfig& stage : street.street->mVehicleBornList)
        stage.mPoliceNumber = 3;
    // Long enough that the street does not run out of blocks during the run.
    street.street->mLevelBlockNumberList[8].BlockNumber = 1000;
    street.BreakOut();
    PoliceManager& police = *PoliceManager::mInstance;
    int most = 0;
    for (int frame = 0; frame < 60 * 25 && !street.car().mIsDead; ++frame) {
        street.scene.frames(1);
        // The highest count is kept because the checks on each car would pass just as well on a
        // run where no police ever came.
        most = std::max(most, police.GetPoliceNumber());
        EXPECT_LE(police.GetPoliceNumber(), 3);
        for (const auto& car : police.mPoliceList) {
            if (!car->mIsInUse) continue;
            // The 2 m of slack covers a car that crosses the mark in a frame's movement and is
            // only taken out at its next check.
            EXPECT_LT(street.car().transform().position().z - car->transform().position().z,
                      PoliceVehicle::kLeftBehind + 2.0f);
            EXPECT_GT(car->transform().position().y, PoliceVehicle::kFallenHeight);
        }
    }
    EXPECT_GT(most, 0) << "entering blocks brought police";
}
