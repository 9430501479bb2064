// What the player sees of the ads: a shown video covers the screen with its countdown, its
// close button appears once it may be closed and closes it; the test suite lists the units.
#include <gtest/gtest.h>

#include "VideoScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/AdScreen.h"

using engine::AdReport;

TEST(AdScreen, AShownVideoCoversTheScreenUntilItsCloseButtonIsTapped) {
    engine::AdNetworkSettings settings = FastAds();
    settings.closeAtEnd = false;
    VideoScene s(settings);
    engine::UiSystem::current();
    AdScreen* screen = BuildAdScreen();
    s.videoLoaded();
    EXPECT_FALSE(screen->mOverlay->activeSelf());

    s.ads->ShowRewardVideo(MainUI::WhichVideo::GetMoney);
    s.after(AdReport::Rewarded, 1);
    s.scene.frames(1);
    ASSERT_TRUE(screen->mOverlay->activeSelf());
    EXPECT_EQ(screen->mCountdown->text(), "Reward earned");
    ASSERT_TRUE(screen->mClose->activeSelf());

    engine::ScriptedInput script;
    engine::Vec2 close = engine::RectTransform::of(*screen->mClose).screenRect().center();
    script.tap(close, engine::Time::frameCount() + 1);
    s.scene.frames(2);
    s.after(AdReport::Closed, 1);
    EXPECT_FALSE(screen->mOverlay->activeSelf());
}

TEST(AdScreen, TheTestSuiteListsTheUnits) {
    VideoScene s;
    engine::UiSystem::current();
    AdScreen* screen = BuildAdScreen();
    s.videoLoaded();
    s.network.openTestSuite(s.ads->mAndroidAppID, {});
    s.scene.frames(1);
    ASSERT_TRUE(screen->mTestSuite->activeSelf());
    EXPECT_NE(screen->mTestSuiteLines->text().find(s.ads->mAndroidRewardID), std::string::npos)
        << screen->mTestSuiteLines->text();
    screen->OnClickCloseTestSuite();
    s.scene.frames(1);
    EXPECT_FALSE(screen->mTestSuite->activeSelf());
}
