// The test level itself: the cars are built and listed before the race starts.
#include "PathRaceScene.h"

TEST(PathFixture, BuildsTheCarsFromTheTemplates) {
    PathRaceScene race;
    ASSERT_EQ(race.manager->mPathPlayerList.size(), 4u);
    EXPECT_TRUE(race.player()->gameObject().compareTag("Player"));
    EXPECT_TRUE(race.opponent(0)->gameObject().compareTag("NormalCar"));
}
