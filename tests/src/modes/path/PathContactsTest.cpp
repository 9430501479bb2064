// Body contacts of the path race: which car crashes, who is credited with the kill and the
// score, and what the player sees, for each pair of car kinds and their order on the path.
#include "PathRuleRace.h"
#include "engine/core/Log.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathBigCarCollider.h"
#include "modes/path/PathPlayerCollider.h"
#include "modes/path/PathPoliceCollider.h"
#include "modes/path/PathSelectAI.h"
#include "modes/path/PathSmallCarCollider.h"
#include "race/Cam_Follow.h"

namespace {

// The car's body must carry the rule asked for, since the result of getComponent is dereferenced
// without a check.
template <class Rule>
Rule& RuleOf(const PathPlayer& car) {
    return *car.mCarTransform->getComponent<Rule>();
}

// The physics step's report that a car's body started touching another collider.
void Touch(engine::Component& rule, engine::Collider& other) {
    // The report is built by hand and delivered straight to the component, so no physics step or
    // real overlap is needed. It tells one side only; a test that wants both cars informed makes a
    // second call with the roles swapped.
    engine::Collision collision;
    collision.collider = &other;
    collision.rigidBody = other.attachedRigidBody();
    collision.gameObject = &other.gameObject();
    engine::ComponentEvents::collisionEnter(rule, collision);
}

// The report reaches every component of the car's body, its contact rule among them.
void Touch(const PathPlayer& car, const PathPlayer& other) {
    for (engine::Component* c : car.mCarTransform->getComponents<engine::Component>())
        Touch(*c, BodyOf(other));
}

}  // namespace

TEST(PathContacts, ThePlayerRammingAnOpponentFromBehindOrLevelKnocksItOut) {
    struct Case {
        float playerAhead;  // player's distance minus the opponent's, metres
        bool knockedOut;
    };
    // Level counts as ramming: at a difference of 0 the opponent is knocked out, while half a
    // metre in front is enough for nothing to happen.
    for (const Case c : {Case{-4, true}, Case{0, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.playerAhead);
        PathRuleRace race;
        PathPlayer* player = race.player();
        PathPlayer* opponent = race.opponent(0);
        player->mDistanceTravelled = opponent->mDistanceTravelled + c.playerAhead;
        engine::LogCapture log;
        // Both bodies report the same contact, as physics would. The counts below then show that
        // the pair of reports gives one kill, one burst and 200 points, not two of each.
        Touch(*opponent, *player);
        Touch(*player, *opponent);

        EXPECT_EQ(opponent->mIsOutofControl, c.knockedOut);
        EXPECT_EQ(Thrown(*opponent), c.knockedOut);
        EXPECT_EQ(player->mCarKillNumber, c.knockedOut ? 1 : 0);
        EXPECT_EQ(player->mCarGetScore, c.knockedOut ? 200 : 0);
        EXPECT_EQ(race.killCaption(), c.knockedOut ? "Kill +200" : "");
        EXPECT_EQ(race.moneyBursts(), c.knockedOut ? 1 : 0);
        EXPECT_EQ(log.count("vibrate"), c.knockedOut ? 1 : 0);
        EXPECT_FALSE(player->mIsOutofControl);
    }
}

TEST(PathContacts, AnOpponentRammedFromBehindCrashesUnlessTheRammerIsAWreck) {
    struct Case {
        float frontAhead;  // distance of the front car minus the rammer's, metres
        bool rammerWrecked;
        bool knockedOut;
    };
    // Between two opponents a level contact wrecks neither, unlike one with the player. A rammer
    // that is already a wreck does no damage even from behind.
    for (const Case c : {Case{3, false, true}, Case{3, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.frontAhead << (c.rammerWrecked ? " wreck" : ""));
        PathRuleRace race;
        PathPlayer* rammer = race.opponent(0);
        PathPlayer* front = race.opponent(1);
        front->mDistanceTravelled = rammer->mDistanceTravelled + c.frontAhead;
        rammer->mIsOutofControl = c.rammerWrecked;
        Touch(*front, *rammer);
        Touch(*rammer, *front);

        EXPECT_EQ(front->mIsOutofControl, c.knockedOut);
        EXPECT_EQ(rammer->mIsOutofControl, c.rammerWrecked);
        EXPECT_EQ(rammer->mCarKillNumber, c.knockedOut ? 1 : 0);
        EXPECT_EQ(rammer->mCarGetScore, c.knockedOut ? 200 : 0);
        EXPECT_EQ(race.player()->mCarGetScore, 0);
    }
}

TEST(PathContacts, AnOpponentKnocksOutPoliceBigAndSmallCarsForItsOwnScore) {
    PathRuleRace race;
    PathPlayer* opponent = race.opponent(2);
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    PathPlayer* big = race.Extra(PathBigCarTemplate(0), 100, "Big1");
    PathPlayer* small = race.Extra(PathSmallCarTemplate(), 120, "Small1");
    PathPlayer* wreck = race.Extra(PathSmallCarTemplate(), 140, "Small2");
    // Only the flag is set, with no crash behind it, so this body has not been thrown. If the
    // contact below threw it, the later check would notice.
    wreck->mIsOutofControl = true;
    // Only the opponent's rule hears of these contacts. Whatever happens to the other cars
    // therefore comes from that rule and not from their own.
    for (PathPlayer* other : {police, big, small, wreck})
        Touch(RuleOf<PathAICollider>(*opponent), BodyOf(*other));

    EXPECT_EQ(opponent->mCarKillNumber, 3);
    // The police car pays 1000, the big and the small car 200 each, 1400 in all. The wreck adds
    // neither points nor a fourth kill.
    EXPECT_EQ(opponent->mCarGetScore, 1000 + 200 + 200);
    EXPECT_FLOAT_EQ(opponent->mSpeedFact, 0.5f) << "running into the police car slows it";
    EXPECT_FALSE(opponent->mIsOutofControl);
    for (PathPlayer* other : {police, big, small})
        EXPECT_TRUE(Thrown(*other));
    EXPECT_FALSE(Thrown(*wreck));
    EXPECT_EQ(race.player()->mCarGetScore, 0) << "no feedback or credit for the player";
    EXPECT_EQ(race.killCaption(), "");
}

TEST(PathContacts, APoliceCarThatHitsThePlayerPaysAThousandAndGoesThreeSecondsLater) {
    PathRuleRace race;
    PathPlayer* player = race.player();
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    // The wreck is destroyed during the test. The Ref turns false at that point, so it is used for
    // the last two checks in place of the plain pointer.
    const engine::Ref<PathPlayer> policeRef(police);
    Touch(RuleOf<PathPlayerCollider>(*player), BodyOf(*police));

    EXPECT_EQ(player->mCarKillNumber, 1);
    EXPECT_EQ(player->mCarGetScore, 1000);
    EXPECT_EQ(race.killCaption(), "Kill +1000");
    EXPECT_EQ(race.moneyBursts(), 1);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 0.5f);
    EXPECT_TRUE(police->mIsOutofControl);
    EXPECT_TRUE(Thrown(*police));
    race.scene.seconds(2.9f);
    EXPECT_TRUE(policeRef);
    race.scene.seconds(0.2f);
    EXPECT_FALSE(policeRef) << "the wreck is removed 3 s after the crash";
}

TEST(PathContacts, APoliceCarPaysAgainAtEveryNewContactUntilItIsGone) {
    PathRuleRace race;
    PathPlayer* player = race.player();
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    Touch(RuleOf<PathPlayerCollider>(*player), BodyOf(*police));
    // The police car is already out of control from the first contact and still pays another 1000.
    // Being wrecked does not end the payments here, as it does for a small car hit by an opponent;
    // mIsDeath does.
    Touch(RuleOf<PathPlayerCollider>(*player), BodyOf(*police));
    EXPECT_EQ(player->mCarGetScore, 2000);

    police->mIsDeath = true;
    Touch(RuleOf<PathPlayerCollider>(*player), BodyOf(*police));
    EXPECT_EQ(player->mCarGetScore, 2000);
}

TEST(PathContacts, ThePlayersGroundCrashStopsTheRaceOnce) {
    PathRuleRace race;
    PathPlayer* player = race.player();
    // The box lies far below the road, so the car never meets it by itself and the only contacts
    // are those reported by Touch.
    engine::Collider& ground = *PathRaceScene::Box("Pit", "Ground", {0, -20, 0}, {1, 1, 1}, false)
                                    ->getComponent<engine::Collider>();
    Touch(RuleOf<PathPlayerCollider>(*player), ground);

    EXPECT_FALSE(race.home->mIsGameStart);
    EXPECT_TRUE(player->mIsDeath);
    EXPECT_TRUE(player->mIsOutofControl);
    EXPECT_TRUE(Thrown(*player));
    EXPECT_FLOAT_EQ(player->mCameraFollow->mCameraLocalPosX, 4);
    EXPECT_FLOAT_EQ(player->mCameraFollow->mCameraLocalPosZ, 6);
    EXPECT_FLOAT_EQ(player->mCameraFollow->mCameraMoveTime, 1);
    EXPECT_EQ(player->mCarGetScore, 0) << "a crash on the ground credits nobody";

    // The player is already marked dead and the race is stopped. A contact treated as a new crash
    // would schedule the player's return, so the absence of that pending call shows it was
    // ignored.
    Touch(RuleOf<PathPlayerCollider>(*player), ground);
    EXPECT_FALSE(player->isInvoking("ResetAIPlayerCar")) << "the second touch is no new crash";
}

TEST(PathContacts, TheGroundDoesNothingBeforeTheRaceRuns) {
    PathRaceScene race;
    // Load without Start leaves the race not running, which is the state the ground rule has to
    // respect.
    race.Load();
    engine::Collider& ground = *PathRaceScene::Box("Pit", "Ground", {0, -20, 0}, {1, 1, 1}, false)
                                    ->getComponent<engine::Collider>();
    Touch(RuleOf<PathPlayerCollider>(*race.player()), ground);
    EXPECT_FALSE(race.player()->mIsOutofControl);
    EXPECT_FALSE(race.player()->mIsDeath);
}

TEST(PathContacts, AfterTheFinishOnlyBigAndSmallCarsStillCrash) {
    PathRuleRace race;
    race.manager->mPathTriggerFinish->mIsFinish = true;
    PathPlayer* player = race.player();
    PathPlayer* opponent = race.opponent(0);
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    PathPlayer* big = race.Extra(PathBigCarTemplate(1), 100, "Big1");
    PathPlayer* small = race.Extra(PathSmallCarTemplate(), 120, "Small1");
    // One metre behind is a ramming position that would knock the opponent out during the race, so
    // only the finish flag can prevent it.
    player->mDistanceTravelled = opponent->mDistanceTravelled - 1;
    Touch(*opponent, *player);
    Touch(*player, *police);
    Touch(*opponent, *police);
    EXPECT_FALSE(opponent->mIsOutofControl);
    EXPECT_FALSE(police->mIsOutofControl);
    EXPECT_EQ(player->mCarGetScore + opponent->mCarGetScore, 0);

    // These two rules do not look at the finish: the small car still crashes on the big one, and
    // the big one on the police car.
    Touch(*small, *big);
    Touch(*big, *police);
    EXPECT_TRUE(small->mIsOutofControl);
    EXPECT_TRUE(big->mIsOutofControl);
}

TEST(PathContacts, BigCarsCrashIntoBigCarsAheadAndOnPolice) {
    PathRuleRace race;
    PathPlayer* behind = race.Extra(PathBigCarTemplate(0), 100, "Big1");
    PathPlayer* ahead = race.Extra(PathBigCarTemplate(2), 110, "Big2");
    // Both cars are told of the contact, but only the one at 100 crashes. The one at 110 has the
    // other behind it and drives on.
    Touch(*behind, *ahead);
    Touch(*ahead, *behind);
    EXPECT_TRUE(behind->mIsOutofControl);
    EXPECT_TRUE(Thrown(*behind));
    EXPECT_FALSE(ahead->mIsOutofControl);

    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    // The police car is at 80, behind the big car at 110, and the big car crashes all the same:
    // against police the order on the path does not count.
    Touch(*ahead, *police);
    EXPECT_TRUE(ahead->mIsOutofControl);
    Touch(*ahead, *race.player());
    Touch(*ahead, *race.opponent(0));
    EXPECT_FALSE(race.opponent(0)->mIsOutofControl) << "the big car's rule wrecks only itself";
    EXPECT_EQ(race.player()->mCarGetScore + race.opponent(0)->mCarGetScore, 0);
}

TEST(PathContacts, SmallCarsCrashOnBigCarsAndPoliceOnly) {
    PathRuleRace race;
    struct Case {
        const char* what;
        PathPlayer* other;
        bool crashes;
    };
    const Case cases[] = {
        {"player", race.player(), false},
        {"opponent", race.opponent(0), false},
        {"small car", race.Extra(PathSmallCarTemplate(), 60, "Small0"), false},
        {"big car", race.Extra(PathBigCarTemplate(0), 100, "Big1"), true},
        {"police", race.Extra(PathPoliceTemplate(), 80, "Police1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh small car, because one wrecked in an earlier case would stay out
        // of control and spoil the next check.
        PathPlayer* small = race.Extra(PathSmallCarTemplate(), 120, std::string("Small_") + c.what);
        Touch(*small, *c.other);
        EXPECT_EQ(small->mIsOutofControl, c.crashes);
        EXPECT_EQ(Thrown(*small), c.crashes);
    }
}

TEST(PathContacts, OfTwoPoliceCarsTheOneBehindCrashesAndSideBySideNeither) {
    struct Case {
        float secondAhead;  // distance of the second police car minus the first's, metres
        bool firstCrashes;
        bool secondCrashes;
    };
    // The car with the smaller distance is the one that crashes: with the second at 85 it is the
    // first, at 75 the second itself. At equal distance neither is behind.
    for (const Case c : {Case{5, true, false}, Case{-5, false, true}, Case{0, false, false}}) {
        SCOPED_TRACE(c.secondAhead);
        PathRuleRace race;
        PathPlayer* first = race.Extra(PathPoliceTemplate(), 80, "Police1");
        PathPlayer* second = race.Extra(PathPoliceTemplate(), 80 + c.secondAhead, "Police2");
        Touch(*first, *second);
        Touch(*second, *first);
        EXPECT_EQ(first->mIsOutofControl, c.firstCrashes);
        EXPECT_EQ(second->mIsOutofControl, c.secondCrashes);
    }
}

TEST(PathContacts, APoliceContactWithoutACarIsLoggedAndIgnored) {
    PathRuleRace race;
    // This collider passes for a police contact but belongs to no car, so the rules find nothing
    // to wreck.
    engine::Collider& loose =
        *PathRaceScene::Box("LoosePolice", "Police", {0, 1, 500}, {1, 1, 1}, false)
             ->getComponent<engine::Collider>();
    engine::LogCapture log;
    Touch(RuleOf<PathPlayerCollider>(*race.player()), loose);
    Touch(RuleOf<PathAICollider>(*race.opponent(0)), loose);
    // Each of the two rules logs the contact once. They differ in what they pay: the player gets
    // nothing, while the opponent keeps its 1000.
    EXPECT_EQ(log.count("contact without a car"), 2);
    EXPECT_EQ(race.player()->mCarGetScore, 0);
    EXPECT_EQ(race.opponent(0)->mCarGetScore, 1000) << "the opponent's own credit stands";
}

TEST(PathContacts, ThePlayerCatchingUpWithAnOpponentInItsLaneKnocksItOut) {
    // Both cars are on the path line, 30 m apart, so the player has to run into the opponent. Here
    // the contact comes from the physics step and is not reported by hand.
    PathRuleRace race({.length = 1000, .playerDistance = 10, .opponents = {{40, 0}}});
    PathPlayer* player = race.player();
    PathPlayer* opponent = race.opponent(0);
    opponent->mIsPause = true;  // it holds its place in the player's lane
    // With its lane choice switched off, the opponent cannot steer out of the way before the
    // player arrives.
    opponent->getComponent<PathSelectAI>()->setEnabled(false);
    // The loop ends on the frame of the knock-out, so the position read below is taken right after
    // the crash. The limit of 180 frames keeps a missed contact from looping for ever.
    for (int frame = 0; frame < 180 && !opponent->mIsOutofControl; ++frame)
        race.scene.frames(1);

    EXPECT_TRUE(opponent->mIsOutofControl);
    EXPECT_EQ(player->mCarKillNumber, 1);
    EXPECT_EQ(player->mCarGetScore, 200);
    EXPECT_EQ(race.killCaption(), "Kill +200");
    EXPECT_FALSE(player->mIsOutofControl);
    // This is the position of the car's root, while the check below uses its body: the crash
    // throws the body, which must be more than 3 m away half a second later.
    const engine::Vec3 standing = opponent->transform().position();
    race.scene.seconds(0.5f);
    EXPECT_GT(engine::Vec3::distance(opponent->mCarTransform->transform().position(), standing), 3)
        << "the wreck is thrown off its place";
}
