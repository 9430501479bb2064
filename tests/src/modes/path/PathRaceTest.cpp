// Whole races: every kind of car on one level, run from the start to the end of the path.
#include <cmath>

#include "PathRuleRace.h"
#include "content/path/PathCarTemplates.h"
#include "engine/paths/RacePathComponent.h"

namespace {

// Distances of the finish line's ranking must never rise down the list.
void ExpectRanksFollowDistances(PathRaceScene& race) {
    PathTriggerFinish* finish = race.manager->mPathTriggerFinish.get();
    ASSERT_TRUE(finish);
    finish->mLastCarRank.clear();  // the finish line leaves its final ranking for the rank list
    finish->GetCurrentCarRank();
    ASSERT_EQ(finish->mLastCarRank.size(), race.manager->mPathPlayerList.size());
    for (std::size_t i = 1; i < finish->mLastCarRank.size(); ++i)
        EXPECT_GE(finish->mLastCarRank[i - 1].mCurrentDis, finish->mLastCarRank[i].mCurrentDis);
    finish->mLastCarRank.clear();
}

bool PoseIsFinite(const PathPlayer& car) {
    const engine::Vec3 p = car.transform().position();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

TEST(PathRace, EveryKindOfCarRunsTheWholeLevelAndTheRanksFollowTheDistances) {
    PathRaceLayout layout;
    layout.length = 900;
    layout.opponents = {{20, -1.5f}, {28, 1.5f}, {36, 0}, {44, -1.5f}, {52, 1.5f}, {60, 0}};
    PathRuleRace race(layout);
    race.Extra(PathPoliceTemplate(), 90, "Police1", 1.5f);
    race.Extra(PathPoliceTemplate(), 5, "Police2", -1.5f);
    race.Extra(PathSmallCarTemplate(), 150, "Small1", 0);
    race.Extra(PathSmallCarTemplate(), 260, "Small2", -1.5f);
    race.Extra(PathBigCarTemplate(0), 320, "Big1", 1.5f);

    PathPlayer* player = race.player();
    const float length = race.path()->length();
    // Cars stop short of the end by 1.2 m per rank place: the player's end is where its rank
    // makes it stop.
    const auto atItsEnd = [&] {
        return player->mDistanceTravelled >= length - 1.2f * player->mLastRank - 1;
    };
    int crashedCars = 0;
    for (int second = 0; second < 90 && !atItsEnd(); ++second) {
        race.scene.seconds(1);
        ASSERT_FALSE(player->mIsDeath) << "the player holding its lane never leaves the road";
        for (const engine::Ref<PathPlayer>& car : race.manager->mPathPlayerList) {
            ASSERT_TRUE(car);
            EXPECT_TRUE(PoseIsFinite(*car)) << car->mCarName;
            if (car->mIsOutofControl) ++crashedCars;
        }
        ExpectRanksFollowDistances(race);
    }
    EXPECT_TRUE(atItsEnd()) << "the race ran its whole length: " << player->mDistanceTravelled
                            << " of " << length << " at rank place " << player->mLastRank;
    EXPECT_GT(player->mCarKillNumber, 0) << "cars in the player's lane were rammed";
    EXPECT_GT(player->mCarGetScore, 0.0f);
    EXPECT_GT(crashedCars, 0);
    EXPECT_LE(race.manager->mGenerateSpeedCarList.size(), 6u);
}
