// The race manager: which level it loads and what it unloads, the big cars and speed props it
// generates ahead of the player, the reset for the next attempt, the names the countdown's end
// hands out, the finish line's ranking, and the race as the launched game holds it.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PathRaceScene.h"
#include "content/path/PathLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/path/PathRaceRules.h"
#include "modes/path/PathSpeedProp.h"
#include "modes/path/TrackEventTrigger.h"
#include "scenes/GameScenes.h"
#include "ui/HomePanel.h"

namespace {
using engine::Vec3;

// Generated cars and props appear at the player's distance plus a draw from this range, with the
// lower end included and the upper one not.
constexpr float kAheadMin = PathCarManager::kGenerateAheadMin;
constexpr float kAheadMax = PathCarManager::kGenerateAheadMax;

// A race over four distinct straight levels, with the home panel's loading cover.
struct FourLevelRace {
    PathRaceScene race;
    engine::Image* cover = nullptr;

    // Registers four levels and puts their names in the manager's list, with the game level stored
    // as text the way the manager reads it. No frame has run when this returns, so a test can
    // still change the list before the first load.
    explicit FourLevelRace(int gameLevel) {
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            names.push_back("Test/Level" + std::to_string(i));
            race.scene.world.scenes().registerScene(
                names.back(), [](engine::Scene&) { PathRaceScene::BuildStraightLevel(1000); });
        }
        race.manager->mSceneNameList = names;
        race.data->AddData("Account.GameLevel", std::to_string(gameLevel), "");
        cover = race.home->mLoadingPanel.get();
    }

    // The prefix keeps scenes other than the test levels out of the answer, so a level that failed
    // to unload shows up as a second name.
    std::vector<std::string> loadedLevels() {
        std::vector<std::string> levels;
        for (engine::Scene* scene : race.scene.world.scenes().loadedScenes()) {
            if (scene->name().starts_with("Test/")) levels.push_back(scene->name());
        }
        return levels;
    }
};

bool Near(Vec3 a, Vec3 b) {
    return (a - b).length() < 1e-3f;
}

// A quaternion and its negative are the same rotation, hence the absolute value. The limit of
// 0.9999 allows about 1.6 degrees of difference.
bool SameRotation(const engine::Transform& t, Vec3 euler) {
    return std::abs(engine::Quat::dot(t.localRotation(), engine::Quat::euler(euler))) > 0.9999f;
}

// Counts the props alive in the world, not the manager's entries: a destroyed prop can leave a
// dead entry in its list.
std::size_t LiveProps() {
    return engine::World::current().findObjectsOfType<PathSpeedProp>().size();
}

// Name plates for cars whose template has none.
void GivePlates(PathRaceScene& race) {
    // Plates already on a template are kept. This has to run before the start, because the end of
    // the countdown writes the names and flags into them.
    for (const engine::Ref<PathPlayer>& car : race.manager->mPathPlayerList) {
        if (!car->mThreeDName)
            car->mThreeDName =
                race.scene.object("Name", &car->transform())->addComponent<engine::Text>();
        if (!car->mNationalFlagImage)
            car->mNationalFlagImage =
                race.scene.object("Flag", &car->transform())->addComponent<engine::Image>();
    }
}

// Fifteen opponents stand 2.5 m apart, from 16 to 51 m, in three lanes taken in turn. Two cars in
// the same lane are therefore 7.5 m apart, more than a car's length.
PathRaceLayout FullGrid() {
    PathRaceLayout layout;
    layout.opponents.clear();
    const float lanes[] = {-1.5f, 0.0f, 1.5f};
    for (int i = 0; i < 15; ++i)
        layout.opponents.push_back({16.0f + 2.5f * static_cast<float>(i), lanes[i % 3]});
    return layout;
}
}  // namespace

// Level 5 plays scene 5 % 4 = 1 and level 4 plays scene 0, so the reset has to change the scene
// and not only reload it. The cover goes up with the load and must come down again both times.
TEST(PathCarManagerLoad, PlaysTheLevelModuloFourAndSwapsItOnAReset) {
    engine::LogCapture log;
    FourLevelRace four(5);
    four.race.scene.frames(1);
    EXPECT_TRUE(four.cover->gameObject().activeSelf()) << "covered while it loads";
    four.race.Load();
    four.race.scene.frames(12);

    EXPECT_EQ(log.count("LoadScene:Test/Level1"), 1);
    EXPECT_EQ(log.count("could not unload"), 0) << "the first load has nothing to unload";
    EXPECT_EQ(four.loadedLevels(), std::vector<std::string>{"Test/Level1"});
    EXPECT_EQ(four.race.manager->mCurrentScene, "Test/Level1");
    EXPECT_FALSE(four.cover->gameObject().activeSelf());
    // The reference doesn't keep the level alive; it turns empty when the level's scene is
    // unloaded, which is checked after the swap.
    const engine::Ref<PathLevelInit> first = PathLevelInit::mInstance;

    // The new level is stored before the reset, because that is when the manager chooses the scene
    // to load.
    four.race.data->AddData("Account.GameLevel", "4", "");
    four.race.manager->ResetGame();
    EXPECT_TRUE(four.cover->gameObject().activeSelf());
    four.race.Load();
    four.race.scene.frames(12);

    EXPECT_EQ(log.count("LoadScene:Test/Level0"), 1);
    EXPECT_EQ(four.loadedLevels(), std::vector<std::string>{"Test/Level0"});
    EXPECT_FALSE(first) << "level 1 went with its scene";
    // The manager and the cars must all point at the new level's path, since the old one was
    // destroyed with its scene.
    EXPECT_EQ(four.race.manager->mNewPath.get(), PathLevelInit::mInstance->mRacePath.get());
    for (const engine::Ref<PathPlayer>& car : four.race.manager->mPathPlayerList)
        EXPECT_EQ(car->mRacePath.get(), four.race.path()) << car->name();
    EXPECT_FALSE(four.cover->gameObject().activeSelf());
}

// Two ways to fail: the list has no name at the chosen index, or the scene loads but has no level
// object in it. In both the cover must lift, or the home panel would stay hidden behind it, and
// the race must not count as ready.
TEST(PathCarManagerLoad, AMissingLevelIsLoggedAndUncovered) {
    struct Case {
        std::vector<std::string> scenes;
        const char* logged;
    };
    const Case cases[] = {
        {{}, "no level scene 0 for level 0"},
        {std::vector<std::string>(4, "Test/Empty"), "Test/Empty holds no PathLevelInit"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        FourLevelRace four(0);
        four.race.scene.world.scenes().registerScene("Test/Empty", [](engine::Scene&) {});
        four.race.manager->mSceneNameList = c.scenes;
        // Plain frames are run here, since this race never becomes ready.
        four.race.scene.seconds(1);
        EXPECT_EQ(log.count(c.logged), 1) << c.logged;
        EXPECT_FALSE(four.cover->gameObject().activeSelf()) << c.logged;
        EXPECT_FALSE(four.race.manager->mIsInitComplete) << c.logged;
    }
}

// The first and third pairs drive with the race and the second against it. An oncoming pair has a
// speed factor of -1 and a body turned by 180 degrees; both must change together, or the cars
// would drive backwards.
TEST(PathBigCars, PairsAlternateWithAndAgainstTheRaceSideBySide) {
    PathRaceScene race;
    race.Load();
    PathCarManager& m = *race.manager;
    const float player = race.player()->mDistanceTravelled;
    for (int pair = 0; pair < 3; ++pair) {
        m.GenerateSpeedCar();
        // The list grows by two per call, 2, 4 and 6, so pair n sits at entries 2n and 2n + 1.
        ASSERT_EQ(m.mGenerateSpeedCarList.size(), static_cast<std::size_t>(2 * pair + 2));
        PathPlayer& a = *m.mGenerateSpeedCarList[2 * pair];
        PathPlayer& b = *m.mGenerateSpeedCarList[2 * pair + 1];
        const bool withTheRace = pair % 2 == 0;
        const Vec3 pose = withTheRace ? Vec3{0, 0, 90} : Vec3{180, 0, 90};
        for (PathPlayer* car : {&a, &b}) {
            EXPECT_TRUE(car->gameObject().compareTag("BigThing"));
            EXPECT_EQ(car->transform().parent(), &m.transform());
            EXPECT_EQ(car->mPathCarManager.get(), &m);
            EXPECT_EQ(car->mSpeedFact, withTheRace ? 1.0f : -1.0f) << "pair " << pair;
            EXPECT_TRUE(SameRotation(car->mRigidbody->transform(), pose)) << "pair " << pair;
        }
        // Exact equality is intended: the pair shares a single distance draw, which is what puts
        // the two cars side by side.
        EXPECT_EQ(a.mDistanceTravelled, b.mDistanceTravelled);
        EXPECT_GE(a.mDistanceTravelled - player, kAheadMin);
        EXPECT_LT(a.mDistanceTravelled - player, kAheadMax);
        // A set drops duplicates, so a size of 2 proves the lanes differ.
        const std::set<float> lanes{a.mXOffset, b.mXOffset};
        EXPECT_EQ(lanes.size(), 2u) << "two different lanes";
        for (float lane : lanes)
            EXPECT_TRUE(lane == -1 || lane == 0 || lane == 1) << lane;
    }
}

// The limit is tested before a pair is added and not after: five alive stay five, but four become
// six. Past the finish nothing comes, even with no car alive.
TEST(PathBigCars, AScheduledPairComesOnlyBelowFiveAliveAndBeforeTheFinish) {
    struct Case {
        int alive;
        bool finished;
        std::size_t after;
    };
    for (const Case c : {Case{5, false, 5}, Case{4, false, 6}, Case{0, true, 0}}) {
        PathRaceScene race;
        race.Load();
        PathCarManager& m = *race.manager;
        for (int i = 0; i < c.alive; ++i)
            m.mGenerateSpeedCarList.emplace_back(
                race.Car(PathBigCarTemplate(0), 300.0f + 10.0f * i, 0, &m.transform()));
        m.mPathTriggerFinish->mIsFinish = c.finished;
        // The test raises the flag itself, as a running timer would have, and calls the generation
        // directly.
        m.mIsBigCarTimeUp = true;
        m.StartGenerateBigCar();
        EXPECT_EQ(m.mGenerateSpeedCarList.size(), c.after) << c.alive << " alive";
        // The flag clears in the refused cases as well. If it stayed up, the manager would go on
        // believing that a pair was still to come.
        EXPECT_FALSE(m.mIsBigCarTimeUp);
    }
}

// An empty template list is reported and skipped, so there is no attempt to pick from it.
TEST(PathBigCars, WithoutTemplatesNothingComesAndItIsSaid) {
    engine::LogCapture log;
    PathRaceScene race;
    race.Load();
    race.manager->mBigCarList.clear();
    race.manager->GenerateSpeedCar();
    EXPECT_TRUE(race.manager->mGenerateSpeedCarList.empty());
    EXPECT_EQ(log.count("no big car templates"), 1);
}

// The player is placed so that the prop lands exactly 99 or 100 m before the end. At 99 it must
// go, at 100 it stays, so the limit itself belongs to the allowed side.
TEST(PathSpeedProps, OneWithinTheLastHundredMetresIsDestroyedAtOnce) {
    for (const float margin : {99.0f, 100.0f}) {
        PathRaceScene race;
        race.Load();
        const float length = race.path()->length();
        ASSERT_EQ(length, race.layout.length);
        // The distance ahead is the manager's next draw: read it from a copy of the source.
        engine::RandomSource peek = race.scene.world.random();
        const float ahead = static_cast<float>(
            peek.range(PathCarManager::kGenerateAheadMin, PathCarManager::kGenerateAheadMax));
        // The manager adds the distance ahead back on, which leaves the prop at the length minus
        // the margin.
        race.player()->mDistanceTravelled = length - margin - ahead;
        race.manager->GenerateSpeedProp();
        race.scene.frames(1);
        const std::size_t kept = margin < 100.0f ? 0 : 1;
        // The refused prop must be gone from the list as well as from the world.
        EXPECT_EQ(race.manager->mPathSpeedPropsList.size(), kept) << "L - " << margin;
        EXPECT_EQ(LiveProps(), kept) << "L - " << margin;
    }
}

// The first prop goes to the left at -1 and the second to the right at 1. Behind the player the
// limit is ten metres, tested with one prop on either side of it.
TEST(PathSpeedProps, AlternateSidesAndGoOnceThePlayerIsMoreThanTenPast) {
    PathRaceScene race;
    race.Load();
    PathCarManager& m = *race.manager;
    const float player = race.player()->mDistanceTravelled;
    m.GenerateSpeedProp();
    m.GenerateSpeedProp();
    ASSERT_EQ(m.mPathSpeedPropsList.size(), 2u);
    PathSpeedProp& first = *m.mPathSpeedPropsList[0];
    PathSpeedProp& second = *m.mPathSpeedPropsList[1];
    EXPECT_EQ(first.mXOffset, -1.0f);
    EXPECT_EQ(second.mXOffset, 1.0f);
    for (PathSpeedProp* prop : {&first, &second}) {
        EXPECT_EQ(prop->mRacePath.get(), race.path());
        EXPECT_GE(prop->mDistanceTravelled - player, kAheadMin);
        EXPECT_LT(prop->mDistanceTravelled - player, kAheadMax);
    }

    race.Start();
    // The distances are set after the start and measured from where the player is by then, since
    // the start may have moved it.
    first.mDistanceTravelled = race.player()->mDistanceTravelled - 9.0f;
    second.mDistanceTravelled = race.player()->mDistanceTravelled - 11.0f;
    race.scene.frames(1);
    EXPECT_TRUE(m.mPathSpeedPropsList[0]) << "9 metres behind the player";
    EXPECT_FALSE(m.mPathSpeedPropsList[1]) << "11 metres behind the player";
    // Destroying a prop empties its reference but doesn't shorten the list, so code that walks the
    // list has to skip empty entries.
    EXPECT_EQ(m.mPathSpeedPropsList.size(), 2u) << "the dead entry stays until the reset";
}

// A reset doesn't cancel a generation that is already waiting. It fires in the next attempt and
// must then use that attempt's player and path, or do nothing if the race is finished.
TEST(PathCarManagerTimers, AGenerationPendingAtAResetStillRunsWhenItsTimeComes) {
    for (const bool finished : {false, true}) {
        PathRaceScene race;
        race.Load();
        PathCarManager& m = *race.manager;
        race.Start();
        // Both flags up means that a pair of cars and a prop are waiting for their time.
        ASSERT_TRUE(
            race.scene.driver.runUntil([&] { return m.mIsBigCarTimeUp && m.mIsTimeUp; }, 120));
        race.home->mIsGameStart = false;  // the player crashed
        m.ResetGame();
        race.Load();
        // This comes after the load because the reloaded level clears the finish flag.
        m.mPathTriggerFinish->mIsFinish = finished;
        // Thirteen seconds let both waiting generations come due. The race isn't started again, so
        // no further ones join them.
        race.scene.seconds(13);

        // The player is back at its starting distance and stands there, so the range is measured
        // from that point.
        const float start = race.layout.playerDistance;
        EXPECT_EQ(m.mGenerateSpeedCarList.size(), finished ? 0u : 2u);
        for (const engine::Ref<PathPlayer>& car : m.mGenerateSpeedCarList) {
            EXPECT_GE(car->mDistanceTravelled - start, kAheadMin);
            EXPECT_LT(car->mDistanceTravelled - start, kAheadMax);
        }
        ASSERT_EQ(m.mPathSpeedPropsList.size(), finished ? 0u : 1u);
        if (!finished) {
            // The path must be the reloaded one; the path from the time of scheduling no longer
            // exists.
            EXPECT_EQ(m.mPathSpeedPropsList[0]->mRacePath.get(), race.path());
        }
        // Whether or not anything was made, both flags end up clear and the next generation can be
        // scheduled.
        EXPECT_FALSE(m.mIsBigCarTimeUp);
        EXPECT_FALSE(m.mIsTimeUp);
    }
}

// Covers two kinds of standing still: before the start, and after the player's death in a started
// race.
TEST(PathCarManagerTimers, NothingIsScheduledWhileTheRaceStandsStill) {
    PathRaceScene race;
    race.Load();
    race.scene.seconds(2);
    race.Start();
    // Set after the start, which would clear it again.
    race.player()->mIsPlayerDie = true;
    race.scene.seconds(2);
    EXPECT_FALSE(race.manager->mIsBigCarTimeUp);
    EXPECT_FALSE(race.manager->mIsTimeUp);
}

// Every value that a race can change is first set to something other than its starting value, so a
// field the reset forgets will show.
TEST(PathCarManagerReset, EveryCarGoesBackToItsStartAndTheLevelReloads) {
    PathRaceScene race;
    race.Load();
    PathCarManager& m = *race.manager;
    const engine::Ref<PathLevelInit> before = PathLevelInit::mInstance;
    race.Start();
    race.scene.seconds(2);
    for (const engine::Ref<PathPlayer>& car : m.mPathPlayerList) {
        car->mCarKillNumber = 2;
        car->mCarGetScore = 150;
        car->mSpeedFact = 1.5f;
        car->mXOffset = 0.7f;
        car->mIsOutofControl = true;
        car->mRigidbody->setConstraints(engine::FreezeNone);
        car->mCarTransform->transform().setLocalEulerAngles({20, 40, 10});
    }
    // The finish and the camera flag are raised as well, because the reset and the reload must
    // clear them.
    m.mPathTriggerFinish->mIsFinish = true;
    race.home->mIsGameStart = false;
    race.home->mIsCameraStart = true;

    m.ResetGame();
    // The cars are checked before any frame runs: the reset restores them at once, while the level
    // follows later.
    EXPECT_FALSE(m.mIsInitComplete) << "until the reloaded level has the cars";
    EXPECT_FALSE(race.home->mIsCameraStart);
    for (std::size_t i = 0; i < m.mPathPlayerList.size(); ++i) {
        const PathPlayer& car = *m.mPathPlayerList[i];
        // The list holds the player first and then the opponents in layout order, so car i belongs
        // to layout entry i - 1.
        const float start = i == 0 ? race.layout.playerDistance : race.layout.opponents[i - 1].x;
        const float lane = i == 0 ? 0.0f : race.layout.opponents[i - 1].y;
        EXPECT_EQ(car.mDistanceTravelled, start) << car.name();
        EXPECT_EQ(car.mXOffset, lane) << car.name();
        EXPECT_EQ(car.mCarKillNumber, 0);
        EXPECT_EQ(car.mCarGetScore, 0);
        EXPECT_EQ(car.mSpeedFact, 1.0f);
        EXPECT_FALSE(car.mIsOutofControl);
        EXPECT_EQ(car.mRigidbody->constraints(), engine::FreezeAll);
        const engine::Transform& body = car.mCarTransform->transform();
        // The lane offset returns to the body's local y, and the other two axes go back to zero.
        EXPECT_TRUE(Near(body.localPosition(), {0, lane, 0})) << car.name();
        EXPECT_TRUE(SameRotation(body, {0, 0, 90})) << car.name();
    }

    race.Load();
    EXPECT_FALSE(before) << "a fresh copy of the level";
    ASSERT_TRUE(PathLevelInit::mInstance);
    EXPECT_FALSE(m.mPathTriggerFinish->mIsFinish);
    for (std::size_t i = 0; i < m.mPathPlayerList.size(); ++i) {
        const PathPlayer& car = *m.mPathPlayerList[i];
        EXPECT_EQ(car.mRacePath.get(), race.path());
        // The root can be checked only now, because its position comes from the new level's path.
        // It lies on the path itself, without the lane offset.
        EXPECT_TRUE(
            Near(car.transform().position(), race.path()->pointAtDistance(car.mDistanceTravelled)))
            << car.name();
    }
}

// No load follows the reset here, so what disappears is the reset's own doing.
TEST(PathCarManagerReset, GeneratedCarsAndPropsGo) {
    PathRaceScene race;
    race.Load();
    PathCarManager& m = *race.manager;
    m.GenerateSpeedCar();
    m.GenerateSpeedProp();
    m.ResetGame();
    race.scene.frames(1);
    EXPECT_TRUE(m.mGenerateSpeedCarList.empty());
    EXPECT_EQ(LiveProps(), 0u);
    EXPECT_TRUE(engine::World::current().findObjectsWithTag("BigThing").empty());
    // The list of props gets a little longer than the props themselves: they are gone after one
    // frame, their entries within the next 0.2 s.
    race.scene.seconds(0.2f);
    EXPECT_TRUE(m.mPathSpeedPropsList.empty());
}

// Both functions start from the same seed, so they agree only if they draw the same numbers in the
// same order. The upper bound of 100 is a permitted result.
TEST(PathCarManager, DrawsDistinctNumbersAsTheHomePanelDoes) {
    Scenario s;
    s.world.random().seed(7);
    const std::vector<int> drawn = PathCarManager::GetRandomNumberList(0, 100, 15);
    s.world.random().seed(7);
    EXPECT_EQ(drawn, HomePanel::GetRandomNumberList(0, 100, 15)) << "one mechanism";
    const std::set<int> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(distinct.size(), 15u);
    EXPECT_GE(*distinct.begin(), 0);
    EXPECT_LE(*distinct.rbegin(), 100);
}

TEST(PathCarNameConfig, ATableEndingWithALineFeedEndsWithAnEmptyName) {
    Scenario s;
    s.world.beginConstruction();
    auto* names = s.object("Names")->addComponent<PathCarNameConfig>();
    // The text is set while construction is still open, so it is there when the component splits
    // it. Two names, each ended by a line feed, give three entries.
    names->mCarNameConfig = "Mara Kowal\nKenji Tanaka\n";
    s.world.endConstruction();
    EXPECT_EQ(names->mAmeraicanName, (std::vector<std::string>{"Mara Kowal", "Kenji Tanaka", ""}));
}

// Runs once without a typed name, when the player is called "Player", and once with one. Opponents
// get different names, but their flags may repeat.
TEST(PathRaceNames, TheCountdownsEndNamesFifteenOpponentsApartAndThePlayer) {
    for (const std::string typed : {"", "Mara"}) {
        PathRaceScene race(FullGrid());
        GivePlates(race);
        if (!typed.empty()) {
            race.home->mPlayerInputNameText =
                race.scene.object("Typed")->addComponent<engine::Text>();
            race.home->mPlayerInputNameText->setText(typed);
        }
        race.Load();
        // Raised on purpose, so that the check below proves the start clears it.
        race.player()->mIsPlayerDie = true;
        race.Start();

        const PathPlayer& player = *race.player();
        const std::vector<engine::Sprite>& flags = race.names->mNationalFlagSprites;
        EXPECT_EQ(player.mCarName, typed.empty() ? "Player" : typed);
        EXPECT_EQ(player.mThreeDName->text(), player.mCarName);
        // The player's flag is a fixed one, the third sprite, and isn't drawn like the opponents'
        // flags.
        EXPECT_EQ(player.mNationalFlagImage->sprite().texture, flags[2].texture);
        EXPECT_FALSE(player.mIsPlayerDie);

        const std::vector<std::string>& table = race.names->mAmeraicanName;
        // Names are drawn from indexes 0 to 100, both included, which makes 101 candidates; later
        // entries of the table must not appear.
        const std::set<std::string> first101(table.begin(), table.begin() + 101);
        std::set<std::string> names;
        for (int i = 0; i < 15; ++i) {
            const PathPlayer& car = *race.opponent(i);
            names.insert(car.mCarName);
            EXPECT_TRUE(first101.count(car.mCarName)) << car.mCarName;
            EXPECT_EQ(car.mThreeDName->text(), car.mCarName);
            EXPECT_TRUE(car.mThreeDName->gameObject().activeSelf());
            bool firstNine = false;
            for (int f = 0; f < 9; ++f)
                firstNine |= car.mNationalFlagImage->sprite().texture == flags[f].texture;
            EXPECT_TRUE(firstNine) << car.mCarName;
        }
        // The set would be smaller if two opponents shared a name.
        EXPECT_EQ(names.size(), 15u) << "no two opponents share a name";

        PathCarManager& m = *race.manager;
        EXPECT_TRUE(race.home->mIsGameStart);
        EXPECT_EQ(m.mPathTriggerFinish->mPathCarManager.get(), &m);
        // The race clock is stamped with the time of the start itself, so exact equality is
        // expected.
        EXPECT_EQ(m.mWholeTime, static_cast<float>(engine::Time::time()));
    }
}

// A revive goes through the same countdown as a new race, and the revive flag alone keeps it from
// drawing names again. The countdown uses the flag up, so the next start is an ordinary one.
TEST(PathRaceNames, AReviveCountdownKeepsEveryNameAndFlag) {
    PathRaceScene race(FullGrid());
    GivePlates(race);
    race.Load();
    race.Start();
    auto plates = [&] {
        std::vector<std::pair<std::string, const void*>> seen;
        // Textures are compared by address, so a flag that was replaced by another one is noticed.
        for (const engine::Ref<PathPlayer>& car : race.manager->mPathPlayerList)
            seen.emplace_back(car->mCarName, car->mNationalFlagImage->sprite().texture.get());
        return seen;
    };
    const auto before = plates();
    race.home->mIsGameStart = false;
    race.home->mIsRelife = true;
    race.Start();
    EXPECT_EQ(plates(), before);
    EXPECT_FALSE(race.home->mIsRelife);
    EXPECT_TRUE(race.home->mIsGameStart);
}

// The reset hides the name plates; the next race's countdown brings every one back.
TEST(PathRaceNames, ThePlatesHiddenByAResetShowAgainAtTheNextStart) {
    PathRaceScene race;
    race.Load();
    race.Start();
    race.manager->ResetGame();
    race.Load();
    for (const engine::Ref<PathPlayer>& car : race.manager->mPathPlayerList) {
        ASSERT_TRUE(car->mSelfCanvas) << "the templates carry a name plate";
        // The plates must still be hidden once the level has loaded, otherwise the last check
        // would prove nothing about the start.
        EXPECT_FALSE(car->mSelfCanvas->gameObject().activeSelf());
    }
    race.Start();
    for (const engine::Ref<PathPlayer>& car : race.manager->mPathPlayerList)
        EXPECT_TRUE(car->mSelfCanvas->gameObject().activeInHierarchy()) << car->mCarName;
}

// Distances 50, 70, 50 and 10 give the order 1, 0, 2, 3. Cars 0 and 2 are level, and the one
// earlier in the list comes first.
TEST(PathTriggerFinish, CarsRankByDistanceAndTiesGoToTheEarlierCar) {
    PathRaceScene race;
    race.Load();
    race.Start();
    race.home->mIsGameStart = false;
    const float distances[] = {50, 70, 50, 10};
    for (int i = 0; i < 4; ++i) {
        PathPlayer& car = *race.manager->mPathPlayerList[i];
        car.mDistanceTravelled = distances[i];
        // Each car gets its own score and kill count, so rows for the two level cars can still be
        // told apart.
        car.mCarGetScore = 100.0f * static_cast<float>(i);
        car.mCarKillNumber = i;
    }
    PathTriggerFinish& finish = *race.manager->mPathTriggerFinish;
    finish.GetCurrentCarRank();

    const int order[] = {1, 0, 2, 3};
    ASSERT_EQ(finish.mLastCarRank.size(), 4u);
    for (int r = 0; r < 4; ++r) {
        const PathTriggerFinish::PlayerResult& row = finish.mLastCarRank[r];
        const PathPlayer& car = *race.manager->mPathPlayerList[order[r]];
        EXPECT_EQ(row.mName, car.mCarName) << "rank " << r;
        EXPECT_EQ(row.mCurrentDis, distances[order[r]]);
        EXPECT_EQ(row.mCurrentScore, 100.0f * static_cast<float>(order[r]));
        EXPECT_EQ(row.mKillNumber, order[r]);
    }
    EXPECT_TRUE(finish.mCurrentCarPointList.empty());
    finish.GetCurrentCarRank();
    // Results are added to the list without clearing it first: a second call makes 4 + 4 = 8 rows,
    // so whoever reads them has to empty it.
    EXPECT_EQ(finish.mLastCarRank.size(), 8u) << "its readers empty it";
}

// Goes through the real first scene instead of the test scene, so it checks the wiring that the
// other tests set up by hand.
TEST(PathRaceSetup, TheLaunchedGameHoldsARaceReadyToStart) {
    TempDataFolder data("pathsetup");
    // The preferences are read again once the temporary folder is in place, so values held from
    // before don't count.
    engine::Prefs::reload();
    Scenario s;
    RegisterGameScenes(s.world);
    s.world.scenes().loadSceneAsync(kFirstSceneName);
    ASSERT_TRUE(
        s.driver.runUntil([] { return MainUI::mInstance && PathCarManager::mInstance; }, 600));
    s.frames(5);
    PathCarManager& m = *PathCarManager::mInstance;
    // The player and fifteen opponents.
    ASSERT_EQ(m.mPathPlayerList.size(), 16u);
    const PathPlayer& player = *m.PlayerCar();
    EXPECT_TRUE(player.gameObject().compareTag("Player"));
    EXPECT_EQ(player.mStartPoint, 10.0f);
    EXPECT_EQ(player.mStartOffset, 0.0f);
    EXPECT_EQ(m.mMainCamera.get(), player.mCameraFollow.get());
    EXPECT_EQ(m.mSceneNameList, PathLevelSceneNames());
    EXPECT_EQ(m.mBigCarList.size(), static_cast<std::size_t>(kPathBigCarVariants));
    // Names are drawn from the first 101 entries and flags from the first nine, so shorter tables
    // would not cover the draws.
    EXPECT_GE(m.mPathCarNameConfig->mAmeraicanName.size(), 101u) << "the shipped name table";
    EXPECT_GE(m.mPathCarNameConfig->mNationalFlagSprites.size(), 9u);
    EXPECT_TRUE(HitEffectManager::mInstance);

    // Each body is a 3.6 x 1.45 m box at (its lane, its start) until a level moves it.
    for (std::size_t i = 0; i < m.mPathPlayerList.size(); ++i) {
        const PathPlayer& a = *m.mPathPlayerList[i];
        EXPECT_LE(std::abs(a.mStartOffset), 2.4f);
        for (std::size_t j = i + 1; j < m.mPathPlayerList.size(); ++j) {
            const Vec3 d = a.mCarTransform->transform().position() -
                           m.mPathPlayerList[j]->mCarTransform->transform().position();
            // Two boxes overlap only if they are too close on both axes, so enough distance on one
            // of them will do. Each pair is compared once.
            EXPECT_TRUE(std::abs(d.z) >= 3.6f || std::abs(d.x) >= 1.45f) << i << " and " << j;
        }
        EXPECT_FALSE(a.mIsOutofControl) << "nothing crashed while waiting";
    }

    GamingPanel& gaming = *MainUI::mInstance->mGamingPanel;
    ASSERT_TRUE(gaming.mTrackEventTrigger);
    EXPECT_EQ(gaming.mTrackEventTrigger->mPathPlayer.get(), &player);
    EXPECT_TRUE(gaming.mTrackEventTrigger->mEventTrigger);
    ASSERT_TRUE(gaming.mGamingResult);
    EXPECT_EQ(gaming.mGamingResult->mProgressBarImage->fillAmount(), 0.0f);

    // A kill during the race shows its caption for a moment.
    gaming.StartGame();
    s.frames(2);
    PathRace::KillFeedback("Kill +200");
    s.frames(2);
    const engine::Text& caption = *gaming.mGamingResult->mKillRewardText;
    // The word is translated and the amount is kept as it was passed.
    EXPECT_EQ(caption.text(), "击毁 +200") << "the start scene chose Chinese";
    EXPECT_TRUE(caption.gameObject().activeInHierarchy());
    s.seconds(1.5f);
    EXPECT_FALSE(caption.gameObject().activeInHierarchy());
    engine::Prefs::reload();
}
