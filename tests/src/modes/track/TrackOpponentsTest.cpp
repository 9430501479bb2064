// The track race's opponents and traffic: their speed changes, the lane pick in front of an
// obstacle, the knock-out and the way back, and who is credited with a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/paths/WaypointMover.h"
#include "tests/src/modes/track/TrackRaceScene.h"

using engine::Vec3;

namespace {
// Obstacles one metre wide, 3 m ahead of the opponent, in the given lanes of the band (-5, 5).
std::vector<engine::GameObject*> BlockLanes(TrackPlayerOther& other,
                                            const std::vector<float>& lanes) {
    const Vec3 at = other.transform().position();
    std::vector<engine::GameObject*> obstacles;
    for (float x : lanes) {
        engine::GameObject* o = TrackRaceScene::Box("Obstacle", "SmallThing",
                                                    at + Vec3{x, 0.5f, 3.0f}, {1, 1, 1}, false);
        o->setLayer(kObstacleLayer);
        obstacles.push_back(o);
    }
    return obstacles;
}

// Moves a body onto another car's body for one physics step, then back where it was, so what
// the target does next comes from the contact rule alone. The player's steering, which would
// put its body back at once, is held meanwhile.
void Ram(TrackRaceScene& t, engine::Transform& rammer, const engine::Component& target) {
    const bool running = t.home->mIsGameStart;
    t.home->mIsGameStart = false;
    const Vec3 was = rammer.position();
    rammer.setPosition(target.transform().find("Body")->position());
    const double step = t.scene.world.clock().fixedTime();
    for (int frame = 0; frame < 5 && t.scene.world.clock().fixedTime() == step; ++frame)
        t.scene.frames(1);
    rammer.setPosition(was);
    t.scene.frames(3);
    t.home->mIsGameStart = running;
}
}  // namespace

TEST(TrackOpponents, RandomSpeedUpsReachTheMover) {
    TrackRaceScene t;
    TrackPlayerOther& other = *t.others[0];
    t.player->mSpeed = 5.0f;  // the race lasts beyond the ten seconds watched
    t.Start();
    float fastest = 0.0f;
    const float z0 = other.transform().position().z;
    for (int frame = 0; frame < 600; ++frame) {
        // The frame's step hands the mover the speed the tweens left in the frame before.
        const float current = other.mCurrentSpeed;
        t.scene.frames(1);
        fastest = std::max(fastest, other.mTrackPath->speed());
        ASSERT_EQ(other.mTrackPath->speed(), current) << frame;
    }
    EXPECT_NEAR(fastest, 13.0f, 0.01f) << "a speed-up runs at 1.3 times the base speed";
    EXPECT_GT(other.transform().position().z - z0, 10.0f * 10.0f * 1.1f)
        << "ten seconds at a mostly raised speed";
}

TEST(TrackOpponents, AnObstacleAheadSendsItToAFreeLaneOrSlowsItDown) {
    struct Case {
        std::vector<float> blocked;
        std::vector<float> free;  // empty: it must slow down
    };
    const std::vector<Case> cases = {
        {{-1, 1}, {-5, -3, 3, 5}},
        {{-5, -3, -1, 1, 5}, {3}},
        {{-5, -3, -1, 1, 3, 5}, {}},
    };
    for (const Case& c : cases) {
        TrackRaceScene t;
        TrackPlayerOther& other = *t.others[0];
        const std::vector<engine::GameObject*> obstacles = BlockLanes(other, c.blocked);
        t.home->mIsGameStart = true;  // racing, but its mover held where it is
        other.mSpeed = 10.0f;
        t.scene.frames(2);
        EXPECT_TRUE(other.mIsPickingPath);
        if (c.free.empty()) {
            t.scene.seconds(1.0f);
            EXPECT_EQ(t.BodyX(other), 0.0f) << "no lane to go to";
            EXPECT_TRUE(other.mIsPickingPath);
            // Two lanes clear while it is slowed: it looks again once the slow-down is over.
            for (engine::GameObject* o : obstacles)
                if (std::fabs(o->transform().position().x - other.transform().position().x) > 4)
                    engine::destroy(o);
            t.scene.seconds(1.5f);
            EXPECT_EQ(t.BodyX(other), 0.0f) << "it does not look again while slowed";
            t.scene.seconds(2.0f);
            EXPECT_EQ(std::fabs(t.BodyX(other)), 5.0f) << "it found a lane once it looked again";
            continue;
        }
        t.scene.seconds(3.0f);
        const float lane = t.BodyX(other);
        EXPECT_NE(std::find(c.free.begin(), c.free.end(), lane), c.free.end()) << lane;
    }
}

TEST(TrackOpponents, AFailedPickSlowsItToSevenTenthsForThreeSeconds) {
    TrackRaceScene t;
    TrackPlayerOther& other = *t.others[0];
    other.mCurrentSpeed = 10.0f;
    other.mIsPickingPath = false;
    BlockLanes(other, {-5, -3, -1, 1, 3, 5});
    other.PickAPath();
    t.scene.seconds(0.2f);
    EXPECT_FLOAT_EQ(other.mCurrentSpeed, 7.0f);
    t.scene.seconds(2.8f);
    EXPECT_FLOAT_EQ(other.mCurrentSpeed, 7.0f);
    t.scene.seconds(0.3f);
    EXPECT_FLOAT_EQ(other.mCurrentSpeed, 10.0f);
}

TEST(TrackOpponents, AKnockedOutOpponentComesBackBehindThePlayerFiveToSevenSecondsLater) {
    struct Case {
        int playerWaypoint;
        int rebornAt;
        int ratio = 10;  // opponents' waypoints to one of the player's
    };
    // 10 p - 10 on a path of 301 waypoints: below the first and past the last stop at the ends.
    for (Case c :
         {Case{3, 20}, Case{0, 0}, Case{1, 0}, Case{20, 190}, Case{30, 300, 20}, Case{3, 2, 1}}) {
        TrackRaceScene t({.playerWaypoints = 31, .opponents = {20}});
        TrackPlayerOther& other = *t.others[0];
        t.player->mWaypointRatio = c.ratio;
        t.Start();
        t.scene.frames(1);
        t.player->mTrackPath->goToWaypoint(c.playerWaypoint);
        t.player->mTrackPath->stop();
        const double hit = engine::Time::time();
        other.mTrackPath->pause();
        other.IAmDead();
        t.scene.seconds(4.9f);
        EXPECT_TRUE(other.IsKnockedOut());
        double back = 0.0;
        for (int frame = 0; frame < 200 && other.IsKnockedOut(); ++frame) {
            t.scene.frames(1);
            back = engine::Time::time();
        }
        EXPECT_GE(back - hit, 5.0);
        EXPECT_LE(back - hit, 7.0 + 1.0 / 60.0);
        EXPECT_EQ(other.mTrackPath->currentWaypoint(), c.rebornAt) << c.playerWaypoint;
        EXPECT_EQ(other.mTrackPath->isMoving(), c.rebornAt < 300) << "it drives on, if it can";
        engine::RigidBody& body = *t.Body(other);
        EXPECT_EQ(body.constraints(), engine::FreezeAll);
        EXPECT_GE(t.BodyX(other), -5.0f);
        EXPECT_LE(t.BodyX(other), 5.0f);
        EXPECT_GT(other.mCurrentSpeed, other.mSpeed) << "it comes back fast";
    }
}

TEST(TrackOpponents, AnOpponentKnockedOutWhenTheRaceEndsStaysWhereItIs) {
    TrackRaceScene t;
    TrackPlayerOther& other = *t.others[0];
    t.Start();
    t.scene.frames(5);
    Ram(t, t.Body(*t.player)->transform(), other);
    t.manager->GameFinish();
    t.home->mIsGameStart = false;
    const Vec3 at = other.transform().position();
    t.scene.seconds(7.5f);
    EXPECT_FALSE(other.IsKnockedOut());
    EXPECT_FALSE(other.mTrackPath->isMoving());
    EXPECT_EQ(other.transform().position(), at);
    EXPECT_EQ(t.Body(other)->constraints(), engine::FreezeAll) << "put right all the same";
}

TEST(TrackOpponents, ThePlayerKnocksAnOpponentOutForOneKillPerContact) {
    TrackRaceScene t;
    TrackPlayerOther& other = *t.others[0];
    t.Start();
    t.scene.frames(5);
    engine::Transform& playerBody = t.Body(*t.player)->transform();
    Ram(t, playerBody, other);
    EXPECT_EQ(t.player->mPlayerKillNumber, 1);
    EXPECT_TRUE(other.mTrackPath->isPaused());
    EXPECT_TRUE(other.IsKnockedOut());
    engine::RigidBody& body = *t.Body(other);
    EXPECT_EQ(body.constraints(), engine::FreezeNone);
    // The blast comes from 2 m to its right and below: the body flies left and up.
    EXPECT_LT(body.velocity().x, -1.0f);
    EXPECT_GT(body.velocity().y, 1.0f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 0.5f);
}

TEST(TrackOpponents, TrafficDiesOnceAndCreditsThePlayerOrTheOpponentThatHitIt) {
    struct Case {
        const char* rammer;  // "player", "opponent", "police"
        int playerKills, opponentKills;
    };
    for (Case c : {Case{"player", 1, 0}, Case{"opponent", 0, 1}, Case{"police", 0, 0}}) {
        TrackRaceScene t;
        t.Start();
        t.spawner->createSmallCar();
        t.scene.frames(2);
        TrackNormalCar& car = *t.spawner->mSmallCarList.front();
        engine::Transform* rammer = nullptr;
        if (std::string(c.rammer) == "player") {
            rammer = &t.Body(*t.player)->transform();
        } else if (std::string(c.rammer) == "opponent") {
            rammer = &t.Body(*t.others[0])->transform();
        } else {
            engine::GameObject* police =
                TrackRaceScene::Box("Police", "Police", {0, 50, 0}, {2, 1, 4}, false);
            police->addComponent<engine::RigidBody>()->setConstraints(engine::FreezeAll);
            rammer = &police->transform();
        }
        Ram(t, *rammer, car);
        EXPECT_TRUE(car.mIsDead) << c.rammer;
        EXPECT_FALSE(car.mTrackPath->isMoving());
        engine::RigidBody& body = *car.mRigidbody;
        EXPECT_EQ(body.constraints(), engine::FreezeNone);
        Ram(t, *rammer, car);  // a second hit counts nothing more
        EXPECT_EQ(t.player->mPlayerKillNumber, c.playerKills) << c.rammer;
        EXPECT_EQ(t.others[0]->mOtherCarKillNumber, c.opponentKills) << c.rammer;
    }
}

TEST(TrackOpponents, TrafficIsThrownFromOneMetreToItsRight) {
    TrackRaceScene t;
    t.Start();
    t.spawner->createSmallCar();
    t.scene.frames(2);
    TrackNormalCar& car = *t.spawner->mSmallCarList.front();
    Ram(t, t.Body(*t.player)->transform(), car);
    const Vec3 v = car.mRigidbody->velocity();
    EXPECT_LT(v.x, 0.0f);
    EXPECT_GT(v.y, 0.0f);
    // The blast's centre sits 1 m across and 3 m (2 m and the upward modifier) down: it throws
    // the car three times as far up as sideways, where an opponent's (2 m across) goes 1.5 times.
    EXPECT_NEAR(v.y / -v.x, 3.0f, 0.3f);
}

TEST(TrackOpponents, OnlyThePlayersHitCountsAKillAndThrowsTheOpponent) {
    struct Case {
        const char* rammer;
        int kills;  // after two contacts
        bool thrown;
    };
    for (Case c : {Case{"Player", 2, true}, Case{"NormalCar", 0, false}, Case{"Wall", 0, false}}) {
        TrackRaceScene t;
        TrackPlayerOther& other = *t.others[0];
        t.Start();
        t.scene.frames(5);
        engine::GameObject* rammer =
            c.rammer == std::string("Player")
                ? &t.Body(*t.player)->gameObject()
                : TrackRaceScene::Box("Rammer", c.rammer, {0, 50, 0}, {2, 1, 4}, false);
        if (!rammer->getComponent<engine::RigidBody>())
            rammer->addComponent<engine::RigidBody>()->setConstraints(engine::FreezeAll);
        Ram(t, rammer->transform(), other);
        const bool knocked = c.rammer != std::string("Wall");
        EXPECT_EQ(other.IsKnockedOut(), knocked) << c.rammer;
        EXPECT_EQ(other.mTrackPath->isPaused(), knocked) << c.rammer;
        EXPECT_EQ(t.Body(other)->constraints(), knocked ? engine::FreezeNone : engine::FreezeAll);
        EXPECT_EQ(t.Body(other)->velocity().length() > 5.0f, c.thrown) << c.rammer;
        Ram(t, rammer->transform(), other);  // hit again while knocked out
        EXPECT_EQ(t.player->mPlayerKillNumber, c.kills) << c.rammer;
    }
}

TEST(TrackOpponents, TheStartPointsKeeperGivesBackWhatItRecorded) {
    TrackRaceScene t;
    engine::GameObject* child = t.scene.object("Marker", &t.others[1]->transform());
    child->transform().setLocalPosition({1, 2, 3});
    auto* keeper = t.scene.object("Keeper")->addComponent<TrackOtherCarManager>();
    keeper->mOtherCarPathMover = {t.others[0]->mTrackPath, t.others[1]->mTrackPath};
    keeper->mOtherCarChildTransform.emplace_back(child);
    t.scene.frames(1);
    t.others[0]->mTrackPath->setStartWaypoint(77);
    child->transform().setLocalPosition({9, 9, 9});

    keeper->ResetOtherCarStartPoint();
    EXPECT_EQ(t.others[0]->mTrackPath->startWaypoint(), 20);
    EXPECT_EQ(t.others[1]->mTrackPath->startWaypoint(), 30);
    EXPECT_TRUE(t.others[0]->mTrackPath->moveToPath());
    EXPECT_EQ(child->transform().localPosition(), (Vec3{1, 2, 3}));
}
