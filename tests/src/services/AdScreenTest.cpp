// What the player sees of the ads: a shown video covers the screen with its countdown, its
// close button appears once it may be closed and closes it; the test suite lists the units.
#include <gtest/gtest.h>

#include "VideoScene.h"
#include "content/AudioTemplates.h"
#include "content/ProceduralClips.h"
#include "core/AudioManager.h"
#include "core/AudioObject.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/audio/AudioSource.h"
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

// The game's sound drops under a shown ad and glides back once it closes; the rewarded-video
// wait's own music volume holds through both.
TEST(AdScreen, AShownAdDucksTheGameSoundUntilItCloses) {
    // The ad stays up until the test closes it: a busy machine may take longer over the frames
    // below than the video plays.
    engine::AdNetworkSettings settings = FastAds();
    settings.closeAtEnd = false;
    VideoScene s(settings);
    engine::UiSystem::current();
    BuildAdScreen();
    if (!AudioManager::mInstance) AudioManagerTemplate().instantiate();
    AudioManager& audio = *AudioManager::mInstance;
    s.videoLoaded();
    ASSERT_TRUE(s.ads->interstitial->waitUntilAnswered());
    s.scene.frames(2);
    EXPECT_FLOAT_EQ(audio.mBGMAudio->volume(), 1.0f);

    s.ads->ShowInterstitials();
    s.scene.frames(30);
    ASSERT_TRUE(s.network.overlay());
    EXPECT_FLOAT_EQ(audio.DuckLevel(), AudioManager::kDuckedLevel);
    EXPECT_FLOAT_EQ(audio.mBGMAudio->volume(), AudioManager::kDuckedLevel);
    audio.PlayFlatAudio(ProceduralClips::coin(), 0.5f);
    const engine::AudioSource* coin = nullptr;
    for (const auto& emitter : audio.mAudioList) {
        if (emitter->mAudioSource->clip() == ProceduralClips::coin())
            coin = emitter->mAudioSource.get();
    }
    ASSERT_TRUE(coin);
    EXPECT_FLOAT_EQ(coin->volume(), 0.5f * AudioManager::kDuckedLevel)
        << "a sound started under the ad is ducked too";

    s.network.closeAd();
    s.scene.frames(30);
    EXPECT_FLOAT_EQ(audio.DuckLevel(), 1.0f);
    EXPECT_FLOAT_EQ(audio.mBGMAudio->volume(), 1.0f);
    SetMusicVolume(0.0f);
    s.scene.frames(5);
    EXPECT_EQ(audio.mBGMAudio->volume(), 0.0f) << "ducking gave back a volume the wait took";
    SetMusicVolume(1.0f);
}
