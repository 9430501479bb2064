// Trigger volumes of the path race: the cars' own volumes, the level's boost zones and camera
// cues, the speed props and the landing of a flight.
#include <cmath>
#include <numbers>

#include "PathRuleRace.h"
#include "engine/core/Log.h"
#include "modes/path/PathAICollider.h"
#include "modes/path/PathAITrigger.h"
#include "modes/path/PathCarTyreTail.h"
#include "modes/path/PathPlayerTrigger.h"
#include "modes/path/PathPlayerWallTrigger.h"
#include "modes/path/PathPoliceTrigger.h"
#include "modes/path/PathSelectPlayer.h"
#include "modes/path/PathSpeedProp.h"
#include "modes/path/PathSpeedUpTrigger.h"
#include "race/Cam_Follow.h"

namespace {

// The player alone on the road.
const PathRaceLayout kEmptyRoad{.length = 1000, .playerDistance = 10, .opponents = {}};

// The inherited constructor takes a layout, loads the level and starts the race, so the cues and
// the camera handed out below already exist when a test body begins. A test that wants other cars
// passes its own layout, such as kEmptyRoad.
struct TriggerRace : PathRuleRace {
    using PathRuleRace::PathRuleRace;

    // Puts a speed prop on the race path under the manager, at a distance along the path and an
    // offset across it.
    PathSpeedProp* Prop(float distance, float offset) {
        auto* prop =
            manager->mSpeedProp.instantiate(&manager->transform())->getComponent<PathSpeedProp>();
        // Path, distance and offset must be set before UpdateSpeedPropPosition, which turns them
        // into a world position. On this straight road distance 200 and offset 1 come out at (1,
        // 0, 200).
        prop->mRacePath = path();
        prop->mDistanceTravelled = distance;
        prop->mXOffset = offset;
        prop->UpdateSpeedPropPosition();
        return prop;
    }

    // Looked up through the level's instance on each call, so it is valid once the level is loaded
    // and refers to the level that is loaded now.
    PathStartCameraTrigger& startCue() const {
        return *PathLevelInit::mInstance->mPathStartCameraTrigger;
    }
    PathFinishCameraTrigger& finishCue() const {
        return *PathLevelInit::mInstance->mPathFinishCameraTrigger;
    }
    const Cam_Follow& camera() const { return *player()->mCameraFollow; }
};

// Finds a car's trigger volume by its type among the car's object and children. The car must carry
// that volume, because the result is dereferenced directly: ask for PathPoliceTrigger on police
// cars and PathAITrigger on opponents.
template <class Volume>
Volume& VolumeOf(const PathPlayer& car) {
    return *car.gameObject().getComponentInChildren<Volume>();
}

// Hands the enter event straight to the volume, so the two objects need not overlap and no physics
// step has to run. Effects can be checked on the next line, and a test decides exactly which
// contacts happen and in what order.
void Enter(engine::Component& volume, engine::Collider& other) {
    engine::ComponentEvents::triggerEnter(volume, other);
}

// Compares the camera's stored settings in the order AlterCameraPosition takes them: x, z, then
// the seconds of the move. They can be read right after the event, before the camera has had a
// frame to move.
void ExpectCamera(const Cam_Follow& camera, float x, float z, float seconds) {
    EXPECT_FLOAT_EQ(camera.mCameraLocalPosX, x);
    EXPECT_FLOAT_EQ(camera.mCameraLocalPosZ, z);
    EXPECT_FLOAT_EQ(camera.mCameraMoveTime, seconds);
}

// A straight path of a length along +z, or a closed circle of a radius round the origin.
engine::RacePathComponent& StraightPath(Scenario& scene, float length) {
    // The path starts at the origin and runs along +z, so a distance along it equals the z of the
    // point. The second vector of each point is the path's normal, here pointing right.
    return *scene.object("Path")->addComponent<engine::RacePathComponent>(
        engine::RacePath({{{0, 0, 0}, {1, 0, 0}}, {{0, 0, length}, {1, 0, 0}}}, false));
}

engine::RacePathComponent& CirclePath(Scenario& scene, float radius) {
    std::vector<engine::PathPoint> points;
    // The 36 points stand 10 degrees apart, from 0 to 350. The first point is not repeated at 360,
    // because the closed flag joins the last point back to it.
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 36.0f;
        points.push_back({{radius * std::sin(a), 0, radius * std::cos(a)}, engine::Vec3::up()});
    }
    return *scene.object("Loop")->addComponent<engine::RacePathComponent>(
        engine::RacePath(points, true));
}

}  // namespace

// The speed changes are the same in each case, while the camera depends on the cues: it pulls back
// only when the start cue has fired and the finish cue has not.
TEST(PathTriggers, ThePlayerPushingIntoAnOpponentSlowsItAndBoostsThePlayer) {
    struct Case {
        bool startCue, finishCue, cameraPullsBack;
    };
    for (const Case c :
         {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.startCue << c.finishCue);
        TriggerRace race;
        race.startCue().mIsStart = c.startCue;
        race.finishCue().mIsFinish = c.finishCue;
        PathPlayer* opponent = race.opponent(0);
        // The volume belongs to the opponent and the player's body enters it, which makes the
        // player the pusher. The owner drops to half speed and the car that came in gets one and a
        // half.
        Enter(VolumeOf<PathAITrigger>(*opponent), BodyOf(*race.player()));

        EXPECT_FLOAT_EQ(opponent->mSpeedFact, 0.5f);
        EXPECT_FLOAT_EQ(race.player()->mSpeedFact, 1.5f);
        // A pull-back would set x to 8, so finding x still at 4 is enough to show that the camera
        // was left alone.
        if (c.cameraPullsBack)
            ExpectCamera(race.camera(), 8, 12, 3);
        else
            EXPECT_FLOAT_EQ(race.camera().mCameraLocalPosX, 4);
        EXPECT_EQ(race.player()->mCarGetScore, 0);
    }
}

// An opponent's volume treats a racer and traffic differently: another racer pushes it and is
// boosted, while small and big cars are knocked out and credited to the opponent.
TEST(PathTriggers, AnOpponentTriggerSlowsItselfBehindOthersAndKnocksOutTraffic) {
    TriggerRace race;
    PathPlayer* opponent = race.opponent(0);
    PathPlayer* pusher = race.opponent(1);
    Enter(VolumeOf<PathAITrigger>(*opponent), BodyOf(*pusher));
    EXPECT_FLOAT_EQ(opponent->mSpeedFact, 0.5f);
    EXPECT_FLOAT_EQ(pusher->mSpeedFact, 1.5f);

    // A fresh opponent is needed here. The first one is already at 0.5 and could not show that a
    // small car leaves the factor at 1.
    PathPlayer* hunter = race.opponent(2);
    PathPlayer* small = race.Extra(PathSmallCarTemplate(), 100, "Small1");
    Enter(VolumeOf<PathAITrigger>(*hunter), BodyOf(*small));
    EXPECT_FLOAT_EQ(hunter->mSpeedFact, 1) << "a small car does not slow it";
    EXPECT_TRUE(small->mIsOutofControl);
    EXPECT_TRUE(Thrown(*small));

    PathPlayer* big = race.Extra(PathBigCarTemplate(0), 120, "Big1");
    PathPlayer* wreck = race.Extra(PathBigCarTemplate(1), 140, "Big2");
    // The flag alone marks this car as a wreck, its body has not been released. If the trigger
    // handled it again the car would be thrown, so Thrown staying false shows it was skipped.
    wreck->mIsOutofControl = true;
    Enter(VolumeOf<PathAITrigger>(*hunter), BodyOf(*big));
    Enter(VolumeOf<PathAITrigger>(*hunter), BodyOf(*wreck));
    EXPECT_FLOAT_EQ(hunter->mSpeedFact, 0.5f) << "a big car slows it";
    EXPECT_TRUE(big->mIsOutofControl);
    EXPECT_FALSE(Thrown(*wreck));
    // Three cars entered but two count: the small one and the live big one, at 200 each, which
    // makes 400. The wreck adds neither a kill nor score.
    EXPECT_EQ(hunter->mCarKillNumber, 2);
    EXPECT_EQ(hunter->mCarGetScore, 400);
    EXPECT_EQ(race.killCaption(), "") << "opponents' kills show nothing to the player";
}

// Each pass raises one of three flags, so each has to silence the trigger by itself. The big car
// is a live one, which would otherwise be wrecked, pay 200 and slow the opponent to 0.5.
TEST(PathTriggers, AnOpponentTriggerIsQuietWhenItsCarIsDownOrTheRaceIsOver) {
    enum class State { Wrecked, PlayerDie, Finished };
    for (const State state : {State::Wrecked, State::PlayerDie, State::Finished}) {
        SCOPED_TRACE(static_cast<int>(state));
        TriggerRace race;
        PathPlayer* opponent = race.opponent(0);
        opponent->mIsOutofControl = state == State::Wrecked;
        opponent->mIsPlayerDie = state == State::PlayerDie;
        // Unlike the two flags above, which belong to the opponent, this one sits on the manager's
        // finish trigger and so holds for the whole race.
        race.manager->mPathTriggerFinish->mIsFinish = state == State::Finished;
        PathPlayer* big = race.Extra(PathBigCarTemplate(0), 120, "Big1");
        Enter(VolumeOf<PathAITrigger>(*opponent), BodyOf(*big));
        EXPECT_FALSE(big->mIsOutofControl);
        EXPECT_EQ(opponent->mCarGetScore, 0);
        EXPECT_FLOAT_EQ(opponent->mSpeedFact, 1);
    }
}

// Run with and without the finish cue passed: the boost must be the same, and only the camera's
// reaction may differ.
TEST(PathTriggers, ASpeedPropBoostsThePlayerForThreeSecondsAndGoes) {
    for (const bool afterFinishCue : {false, true}) {
        SCOPED_TRACE(afterFinishCue);
        TriggerRace race(kEmptyRoad);
        race.finishCue().mIsFinish = afterFinishCue;
        PathSpeedProp* prop = race.Prop(200, 1);
        // The Ref turns false once the prop is destroyed, so it can be asked after the frame in
        // which the prop goes. The raw pointer must not be used from then on.
        const engine::Ref<PathSpeedProp> propRef(prop);
        EXPECT_LT(
            engine::Vec3::distance(prop->mSpeedUpTransform->transform().position(), {1, 0, 200}),
            1e-3f)
            << "on the path at its distance, one metre across the road";
        // The collider that counts is the one on the prop's mSpeedUpTransform, not one on the
        // prop's root object.
        Enter(VolumeOf<PathPlayerTrigger>(*race.player()),
              *prop->mSpeedUpTransform->getComponent<engine::Collider>());

        EXPECT_FLOAT_EQ(race.player()->mSpeedFact, 1.5f);
        // With the finish cue passed the settings read 4, 6 and 0.5, the same numbers the finish
        // cue sets, so picking up a prop does not pull the camera away from the finish view.
        if (afterFinishCue)
            ExpectCamera(race.camera(), 4, 6, 0.5f);
        else
            ExpectCamera(race.camera(), 8, 12, 3);
        // Destruction shows after a frame has run, not at the moment of the contact, so one frame
        // passes before the Ref is asked.
        race.scene.frames(1);
        EXPECT_FALSE(propRef);
        // One frame and 2.8 seconds stay just short of the three seconds, so the full factor must
        // still hold. It also shows that the boost outlives the prop that gave it.
        race.scene.seconds(2.8f);
        EXPECT_FLOAT_EQ(race.player()->mSpeedFact, 1.5f);
    }
}

// Crosses the size of the car with whether it is already wrecked. A live car is a kill with score,
// caption and vibration; a wreck gives none of these.
TEST(PathTriggers, ThePlayerRunsThroughSmallAndBigCarsForAKill) {
    struct Case {
        const char* what;
        bool big;
        bool wrecked;
    };
    for (const Case c : {Case{"small car", false, false}, Case{"big car", true, false},
                         Case{"small wreck", false, true}, Case{"big wreck", true, true}}) {
        SCOPED_TRACE(c.what);
        TriggerRace race(kEmptyRoad);
        PathPlayer* player = race.player();
        PathPlayer* car =
            race.Extra(c.big ? PathBigCarTemplate(0) : PathSmallCarTemplate(), 100, "Traffic1");
        // Set before the contact, so the trigger meets a car that was knocked out earlier, with
        // its body still unreleased. That is why Thrown can be expected to equal kill.
        car->mIsOutofControl = c.wrecked;
        engine::LogCapture log;
        Enter(VolumeOf<PathPlayerTrigger>(*player), BodyOf(*car));

        const bool kill = !c.wrecked;
        // The expression gives one burst for the small car, the big car and the small wreck, and
        // none for the big wreck.
        EXPECT_EQ(race.moneyBursts(), kill || !c.big ? 1 : 0) << "a small car always bursts";
        EXPECT_EQ(player->mCarKillNumber, kill ? 1 : 0);
        EXPECT_EQ(player->mCarGetScore, kill ? 200 : 0);
        EXPECT_EQ(race.killCaption(), kill ? "Kill +200" : "");
        EXPECT_EQ(Thrown(*car), kill);
        EXPECT_EQ(log.count("vibrate"), kill ? 1 : 0);
        // Only a live big car costs speed. The other three cases must stay at 1 through both waits
        // below.
        const float slowed = kill && c.big ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(player->mSpeedFact, slowed);
        // The first check, at 0.9 s, falls inside the full second of slow-down. The second, at 2.1
        // s, leaves about another second for the factor to ease from 0.5 back to 1.
        race.scene.seconds(0.9f);
        EXPECT_FLOAT_EQ(player->mSpeedFact, slowed);
        race.scene.seconds(1.2f);
        EXPECT_FLOAT_EQ(player->mSpeedFact, 1) << "the slow-down lasts a second, then eases off";
    }
}

// Seen from the player's own volume, an opponent that enters is sent ahead at one and a half times
// its speed, and a burst flies although no score is paid.
TEST(PathTriggers, ThePlayerPushesOpponentsAheadUnlessTheyAreWrecks) {
    TriggerRace race;
    PathPlayer* opponent = race.opponent(0);
    PathPlayer* wreck = race.opponent(1);
    wreck->mIsOutofControl = true;
    // The wreck goes first because bursts are counted while they still fly: after the good contact
    // the count would be 1, and a check for 0 would no longer tell the two contacts apart.
    Enter(VolumeOf<PathPlayerTrigger>(*race.player()), BodyOf(*wreck));
    EXPECT_EQ(race.moneyBursts(), 0);
    EXPECT_FLOAT_EQ(wreck->mSpeedFact, 1);

    Enter(VolumeOf<PathPlayerTrigger>(*race.player()), BodyOf(*opponent));
    EXPECT_EQ(race.moneyBursts(), 1);
    EXPECT_FLOAT_EQ(opponent->mSpeedFact, 1.5f);
    EXPECT_EQ(race.player()->mCarGetScore, 0) << "a push is no kill";
}

// A race without a finish trigger and a race whose finish has been crossed must behave alike: the
// player's volume ignores what enters it. The null case also shows that the pointer is checked
// before use.
TEST(PathTriggers, ThePlayerTriggerNeedsAFinishLineNotYetCrossed) {
    for (const bool noFinishLine : {true, false}) {
        SCOPED_TRACE(noFinishLine);
        TriggerRace race;
        if (noFinishLine)
            race.manager->mPathTriggerFinish = nullptr;
        else
            race.manager->mPathTriggerFinish->mIsFinish = true;
        // Both kinds of contact are tried, a car and a speed prop, since each would leave its own
        // mark: a wreck with a burst, or a factor of 1.5.
        PathPlayer* small = race.Extra(PathSmallCarTemplate(), 100, "Small1");
        PathSpeedProp* prop = race.Prop(200, 1);
        Enter(VolumeOf<PathPlayerTrigger>(*race.player()), BodyOf(*small));
        Enter(VolumeOf<PathPlayerTrigger>(*race.player()),
              *prop->mSpeedUpTransform->getComponent<engine::Collider>());
        EXPECT_EQ(race.moneyBursts(), 0);
        EXPECT_FALSE(small->mIsOutofControl);
        EXPECT_FLOAT_EQ(race.player()->mSpeedFact, 1);
    }
}

// What a police car does depends on what it meets. A racer is slowed to half and the police car
// itself is wrecked; small or big traffic is wrecked and the police car drives on.
TEST(PathTriggers, APoliceTriggerWrecksThePoliceCarOrTheTrafficItMeetsWithoutCredit) {
    TriggerRace race;
    PathPlayer* player = race.player();
    PathPlayer* opponent = race.opponent(0);
    PathPlayer* chaser = race.Extra(PathPoliceTemplate(), 80, "Police1");
    Enter(VolumeOf<PathPoliceTrigger>(*chaser), BodyOf(*player));
    EXPECT_FLOAT_EQ(player->mSpeedFact, 0.5f);
    EXPECT_TRUE(chaser->mIsOutofControl);
    EXPECT_TRUE(Thrown(*chaser));

    // A second police car is needed, because the first was wrecked by its own contact with the
    // player. This one shows that opponents are treated as the player is.
    PathPlayer* blocker = race.Extra(PathPoliceTemplate(), 90, "Police2");
    Enter(VolumeOf<PathPoliceTrigger>(*blocker), BodyOf(*opponent));
    EXPECT_FLOAT_EQ(opponent->mSpeedFact, 0.5f);
    EXPECT_TRUE(blocker->mIsOutofControl);

    PathPlayer* patrol = race.Extra(PathPoliceTemplate(), 100, "Police3");
    PathPlayer* small = race.Extra(PathSmallCarTemplate(), 110, "Small1");
    PathPlayer* big = race.Extra(PathBigCarTemplate(0), 120, "Big1");
    // The same police car takes both contacts, so the big car also proves that the first hit left
    // its trigger working.
    Enter(VolumeOf<PathPoliceTrigger>(*patrol), BodyOf(*small));
    Enter(VolumeOf<PathPoliceTrigger>(*patrol), BodyOf(*big));
    EXPECT_FALSE(patrol->mIsOutofControl);
    EXPECT_TRUE(small->mIsOutofControl);
    EXPECT_TRUE(big->mIsOutofControl);

    // No kill is booked to the racers or to the police, although two traffic cars and two police
    // cars were wrecked.
    for (const PathPlayer* car : {player, opponent, chaser, blocker, patrol})
        EXPECT_EQ(car->mCarKillNumber, 0);
}

TEST(PathTriggers, APoliceTriggerIsQuietAfterTheFinish) {
    TriggerRace race;
    race.manager->mPathTriggerFinish->mIsFinish = true;
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    PathPlayer* big = race.Extra(PathBigCarTemplate(0), 120, "Big1");
    // Both branches are tried, a racer and a traffic car. Before the finish the first would wreck
    // the police car and slow the player, the second would wreck the big car.
    Enter(VolumeOf<PathPoliceTrigger>(*police), BodyOf(*race.player()));
    Enter(VolumeOf<PathPoliceTrigger>(*police), BodyOf(*big));
    EXPECT_FALSE(police->mIsOutofControl);
    EXPECT_FALSE(big->mIsOutofControl);
    EXPECT_FLOAT_EQ(race.player()->mSpeedFact, 1);
}

TEST(PathTriggers, APoliceTriggerMeetingTrafficWithoutACarLogsIt) {
    TriggerRace race;
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    // The tag makes the box count as small traffic, but it has no path car behind it. At z 500 it
    // stands far from the police car, so the one event sent below accounts for the single log
    // entry.
    engine::Collider& loose =
        *PathRaceScene::Box("LooseThing", "SmallThing", {0, 1, 500}, {1, 1, 1}, false)
             ->getComponent<engine::Collider>();
    engine::LogCapture log;
    Enter(VolumeOf<PathPoliceTrigger>(*police), loose);
    EXPECT_EQ(log.count("contact without a car"), 1);
    EXPECT_FALSE(police->mIsOutofControl);
}

// Here the player really drives through the volumes, so the physics world has to report the
// entries, unlike in the tests that call Enter.
TEST(PathTriggers, TheSecondOfTwoBoostZonesRestartsTheBoostFromDouble) {
    TriggerRace race(kEmptyRoad);
    race.manager->setEnabled(false);  // no big cars or props in the way
    for (const float z : {40.0f, 120.0f})
        PathRaceScene::Box("Boost", "Trigger", {0, 1, z}, {8, 4, 2}, true)
            ->addComponent<PathSpeedUpTrigger>();
    PathPlayer* player = race.player();
    race.scene.seconds(2);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 2) << "through the first zone at 40";
    // Steps frame by frame to 118, just short of the zone centred at 120, so that the times below
    // run from about the second entry.
    while (player->mDistanceTravelled < 118)
        race.scene.frames(1);
    // By now the boost of the first zone alone would have ended, so a factor of 2 needs the
    // restart. It also shows that the second zone sets the factor to 2 and does not multiply it to
    // 4.
    race.scene.seconds(4.7f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 2) << "6.7 s after the first zone, 4.7 after the second";
    // 4.7 and 1.3 seconds make six since the second zone, by which time the boost has run out
    // completely.
    race.scene.seconds(1.3f);
    EXPECT_FLOAT_EQ(player->mSpeedFact, 1);
}

// The police car enters first and must keep its factor of 1. The opponent then enters the same
// zone and gets 2, which shows that the zone was working when it ignored the police car.
TEST(PathTriggers, ABoostZoneTakesOnlyThePlayerAndOpponents) {
    TriggerRace race;
    auto* zone = PathRaceScene::Box("Boost", "Trigger", {0, 1, 500}, {8, 4, 2}, true)
                     ->addComponent<PathSpeedUpTrigger>();
    PathPlayer* police = race.Extra(PathPoliceTemplate(), 80, "Police1");
    Enter(*zone, BodyOf(*police));
    Enter(*zone, BodyOf(*race.opponent(0)));
    EXPECT_FLOAT_EQ(police->mSpeedFact, 1);
    EXPECT_FLOAT_EQ(race.opponent(0)->mSpeedFact, 2);
}

TEST(PathTriggers, TheStartCueFiresOnceForThePlayer) {
    TriggerRace race;
    PathStartCameraTrigger& cue = race.startCue();
    // An opponent comes first and must not use up the cue, or the player's own pass would have no
    // effect.
    Enter(cue, BodyOf(*race.opponent(0)));
    EXPECT_FALSE(cue.mIsStart);
    Enter(cue, BodyOf(*race.player()));
    EXPECT_TRUE(cue.mIsStart);
    ExpectCamera(race.camera(), 5.5f, 7.5f, 2);

    // Moves the settings away from what the cue gives. If the cue fired again they would go back
    // to 5.5, 7.5 and 2, so finding 8, 12 and 3 proves it did not.
    race.player()->AlterCameraPosition(8, 12, 3);
    Enter(cue, BodyOf(*race.player()));
    ExpectCamera(race.camera(), 8, 12, 3);
}

TEST(PathTriggers, TheFinishCueStopsBigCarsLeftBehindWhereTheyStand) {
    TriggerRace race;
    PathPlayer* player = race.player();
    // The three distances are chosen around 300. The car at 280 is 20 behind and is stopped, the
    // one at 296 is only 4 behind and counts as alongside, and the one at 340 is ahead.
    player->mDistanceTravelled = 300;
    PathPlayer* behind = race.Extra(PathBigCarTemplate(0), 280, "Big1", -2);
    PathPlayer* alongside = race.Extra(PathBigCarTemplate(1), 296, "Big2", -2);
    PathPlayer* ahead = race.Extra(PathBigCarTemplate(2), 340, "Big3", -2);
    // Extra does not enter a car in the manager's list of generated cars, so the test does it.
    // DestroyAllGenerateSpeedCar further down works from the manager and needs no pointer from
    // here.
    for (PathPlayer* car : {behind, alongside, ahead})
        race.manager->mGenerateSpeedCarList.emplace_back(car);
    // Two Refs, because the behaviour and its object end at different times: the behaviour goes
    // within a frame of the cue, the object remains on the road until the manager's reset.
    const engine::Ref<PathPlayer> behindCar(behind);
    const engine::Ref<engine::GameObject> behindObject(&behind->gameObject());

    Enter(race.finishCue(), BodyOf(*player));
    EXPECT_TRUE(race.finishCue().mIsFinish);
    ExpectCamera(race.camera(), 4, 6, 0.5f);
    race.scene.frames(1);
    EXPECT_FALSE(behindCar) << "its path-car behaviour is gone";
    ASSERT_TRUE(behindObject) << "the car itself stays";
    // Noted after the behaviour is gone, so the second that follows checks a car with nothing left
    // to drive it. The other two must have moved on in the same time.
    const engine::Vec3 standing = behindObject->transform().position();
    race.scene.seconds(1);
    EXPECT_LT(engine::Vec3::distance(behindObject->transform().position(), standing), 1e-4f);
    EXPECT_GT(alongside->mDistanceTravelled, 296);
    EXPECT_GT(ahead->mDistanceTravelled, 340);

    // The manager outlives the level: a standing car left to itself would pile up race after
    // race, so the next reset clears it with the generated ones.
    race.manager->DestroyAllGenerateSpeedCar();
    race.scene.frames(1);
    EXPECT_FALSE(behindObject);
}

// Clearing and arming are separate: an opponent's entry clears cars left behind but leaves
// mIsFinish down, while the player's entry raises it and so ends the clearing.
TEST(PathTriggers, TheFinishCueClearsStragglersOnEveryEntryUntilThePlayerPasses) {
    TriggerRace race;
    race.player()->mDistanceTravelled = 300;
    PathPlayer* first = race.Extra(PathBigCarTemplate(0), 280, "Big1", -2);
    race.manager->mGenerateSpeedCarList.emplace_back(first);
    const engine::Ref<PathPlayer> firstCar(first);
    Enter(race.finishCue(), BodyOf(*race.opponent(0)));
    EXPECT_FALSE(race.finishCue().mIsFinish) << "only the player arms the finish";
    race.scene.frames(1);
    EXPECT_FALSE(firstCar);

    Enter(race.finishCue(), BodyOf(*race.player()));
    // At 200 this car is about 100 behind the player, much further than the first one that was
    // cleared at 20. It survives because the player's pass came before, not because it is too
    // close.
    PathPlayer* late = race.Extra(PathBigCarTemplate(1), 200, "Big2", -2);
    race.manager->mGenerateSpeedCarList.emplace_back(late);
    const engine::Ref<PathPlayer> lateCar(late);
    Enter(race.finishCue(), BodyOf(*race.opponent(0)));
    race.scene.frames(1);
    EXPECT_TRUE(lateCar) << "after the player's pass the cue does nothing";
}

// The result is a multiple of five on this path. For 37 the sample 35 is 2 away and 40 is 3 away,
// so 35 wins; 3 goes up to 5 and 91 down to 90. At 37.5 both neighbours are equally far and the
// lower one is kept.
TEST(PathLanding, TheNearestPathDistanceRefinesTheCoarsePickInStepsOfFive) {
    struct Case {
        float above;  // the path distance the position is above
        float nearest;
    };
    Scenario scene;
    const engine::RacePathComponent& path = StraightPath(scene, 100);
    for (const Case c : {Case{37, 35}, Case{37.5f, 35}, Case{3, 5}, Case{91, 90}}) {
        SCOPED_TRACE(c.above);
        // The height of 2 is the same for each sample of a flat path, so it does not change which
        // one is nearest.
        const engine::Vec3 position{0, 2, c.above};
        EXPECT_FLOAT_EQ(PathPlayerWallTrigger::NearestPathDistance(path, position), c.nearest);
    }
}

// On a closed path the search may step back past distance 0. The result is then negative and is
// returned like that, not brought back into the range from 0 to the length.
TEST(PathLanding, NearTheStartOfALoopTheSearchWrapsToNegativeDistances) {
    Scenario scene;
    const engine::RacePathComponent& path = CirclePath(scene, 40);
    const float length = path.length();
    // Four before the end of the loop is the same place as distance -4. With samples five apart,
    // the nearest can be at most 2.5 away from it.
    const engine::Vec3 position = path.pointAtDistance(length - 4) + engine::Vec3{0, 2, 0};
    const float nearest = PathPlayerWallTrigger::NearestPathDistance(path, position);
    EXPECT_LT(nearest, 0);
    EXPECT_NEAR(nearest, -4, 2.5f) << "a fine sample within half a step";
    // A caller may pass the negative result straight back to the path, since a closed path gives
    // the same point for a distance and for that distance plus the length.
    EXPECT_LT(engine::Vec3::distance(path.pointAtDistance(nearest),
                                     path.pointAtDistance(length + nearest)),
              1e-3f)
        << "a negative distance is a point near the end of the loop";
}

// A landing needs three things together: the car is flying, its fly time is up, and the surface
// has the right tag. Each of the first three cases lacks exactly one of them.
TEST(PathLanding, AWallEntryLandsAFlightOnlyAfterHalfASecondInTheAir) {
    struct Case {
        const char* what;
        bool flying, flyTimeUp;
        const char* tag;
        bool lands;
    };
    for (const Case c : {Case{"early", true, false, "Wall", false},
                         Case{"on the road", false, true, "Wall", false},
                         Case{"not a landing surface", true, true, "Trigger", false},
                         Case{"landing", true, true, "Wall", true}}) {
        SCOPED_TRACE(c.what);
        TriggerRace race(kEmptyRoad);
        PathPlayer* player = race.player();
        player->mIsFlying = c.flying;
        player->mIsFlyTimeUp = c.flyTimeUp;
        // A sideways target other than 0, so that the reset to 0 on landing can be seen.
        player->mPathSelectPlayer->mMoveTargetX = 1;
        // Two metres to the side, one up, at z 137. The samples around it are 135 and 140, and 135
        // is nearer, which gives the landing distance expected below.
        player->transform().setPosition({2, 1, 137});
        // The surface lies at y -10, away from the road and the car, so the event sent by hand is
        // the contact under test.
        engine::Collider& surface =
            *PathRaceScene::Box("Surface", c.tag, {0, -10, 0}, {1, 1, 1}, false)
                 ->getComponent<engine::Collider>();
        Enter(*player->mPathPlayerWallTrigger, surface);

        EXPECT_EQ(player->mIsFlying, c.flying && !c.lands);
        // A landing does not end in normal driving at once: flying gives way to jumping while the
        // car is brought down to the road, and jumping ends within the 0.4 seconds waited below.
        EXPECT_EQ(player->mIsJumping, c.lands);
        if (!c.lands) continue;
        EXPECT_FLOAT_EQ(player->mDistanceTravelled, 135);
        EXPECT_FLOAT_EQ(player->mPathSelectPlayer->mMoveTargetX, 0);
        ExpectCamera(race.camera(), 5.5f, 7.5f, 3);
        race.scene.seconds(0.4f);
        EXPECT_FALSE(player->mIsJumping);
        EXPECT_GT(player->mDistanceTravelled, 135) << "racing on from the landing point";
        // The car must be on the path's centre line itself, with no height or sideways offset left
        // over from the flight.
        EXPECT_LT(engine::Vec3::distance(player->transform().position(),
                                         race.path()->pointAtDistance(player->mDistanceTravelled)),
                  1e-3f);
    }
}

// The whole flight with real physics, from StartFly to the landing, where the test above sends the
// landing contact by hand.
TEST(PathLanding, AFlightComesDownOnTheRoadAndRejoinsTheRaceAtTheNearestPoint) {
    TriggerRace race({.length = 1000, .playerDistance = 150, .opponents = {}});
    race.manager->setEnabled(false);  // no big cars or props in the way
    PathPlayer* player = race.player();
    player->mPathCarTyreTail = player->gameObject().addComponent<PathCarTyreTail>();
    race.scene.frames(1);
    player->StartFly();
    EXPECT_TRUE(player->mPathCarTyreTail->mIsCarFly);
    bool flew = false;
    // Both flags are watched because the flight passes from one to the other, so neither alone
    // covers it from take-off to landing. The frame limit ends the loop if the car does not come
    // down.
    for (int frame = 0; frame < 120 && (player->mIsJumping || player->mIsFlying); ++frame) {
        race.scene.frames(1);
        flew = flew || player->mIsFlying;
    }
    // Without this the test could pass on a car that left the loop without having flown.
    ASSERT_TRUE(flew);
    EXPECT_FALSE(player->mIsFlying);
    EXPECT_FALSE(player->mIsDeath) << "it came down on the road, not the ground";
    EXPECT_TRUE(race.home->mIsGameStart);
    // The loop stops as the landing ends, before the car has driven on, so the distance is still
    // exactly the sample that was picked. With the bounds below it must be one of 155, 160, 165,
    // 170 or 175.
    EXPECT_EQ(std::fmod(player->mDistanceTravelled, 5.0f), 0) << "a sample of the fine search";
    EXPECT_GT(player->mDistanceTravelled, 150);
    EXPECT_LT(player->mDistanceTravelled, 180);
    race.scene.seconds(1);
    EXPECT_FALSE(player->mPathCarTyreTail->mIsCarFly) << "the tyre trails come back";
}
