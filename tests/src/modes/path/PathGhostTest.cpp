// The path race keeps the ghost of the best finish: a stored ghost of the level rides beside
// the player's car while the bot races, and the bot's faster finish takes its place.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "modes/path/PathCarManager.h"
#include "modes/path/PathPlayer.h"
#include "race/GhostCar.h"
#include "race/GhostFile.h"
#include "race/GhostRecorder.h"
#include "support/HeadlessGame.h"

TEST(PathGhost, AStoredGhostRidesBesideThePlayerAndAFasterFinishReplacesIt) {
    const GhostLevel level{"path", 1};
    HeadlessGame game("path-ghost", 1);
    // A slow best: ten minutes standing at the grid's start.
    GhostTrack slow;
    for (int i = 0; i < 30000; ++i)
        slow.Add({{0, 0, 10}, engine::Quat::identity()});
    ASSERT_TRUE(
        GhostFile::Write(GhostFile::PathOf(level), GhostFile::Encode(level, 1, slow), nullptr));

    bool shown = false;
    std::string gap;
    for (int frame = 0; frame < 60 * 300 && !game.bot->finished(); ++frame) {
        game.driver.runFrames(1);
        const GhostCar* ghost = game.world.findObjectOfType<GhostCar>();
        if (!ghost || !ghost->mCar || !ghost->mCar->activeSelf()) continue;
        shown = true;
        gap = ghost->mGapText->text();
    }
    ASSERT_EQ(game.bot->racesCollected(), 1) << game.bot->outcome();
    EXPECT_TRUE(shown) << "the stored ghost never rode beside the player";
    EXPECT_NE(gap.find(" -"), std::string::npos)
        << "the player left the standing ghost behind: " << gap;

    const GhostFile::Reading best = GhostFile::Read(GhostFile::PathOf(level), level);
    ASSERT_TRUE(best.read()) << best.reason;
    EXPECT_GT(best.ghost.mPoses.size(), 1000u);
    EXPECT_LT(best.ghost.mPoses.size(), 30000u);
}
