// The race stops while the game is away from the player (focus lost, window minimised) and goes
// on only from the resume button once the player is back; the menus do not pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/AppFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "modes/path/PathPlayer.h"
#include "support/TempDataFolder.h"
#include "tests/src/ui/HomeScene.h"

namespace {

// Starts a race from the home screen, takes the focus away and gives it back, and compares the
// time scale, the sound, the overlay and the distance driven at each step. The overlay hangs under
// a root object of its own, so the helpers look it up there by path. The focus is shared by the
// whole process, so the destructor gives it back even when a test ends without it.
struct PauseScene : HomeScene {
    ~PauseScene() { engine::AppFocus::setFocused(true); }

    // Null if the canvas or the path is not there, which the callers take as not shown.
    engine::GameObject* pauseElement(const std::string& path) const {
        engine::GameObject* root = scene.world.find("PauseCanvas");
        engine::Transform* t = root ? root->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    bool overlayShown() const {
        engine::GameObject* o = pauseElement("Overlay");
        return o && o->activeInHierarchy();
    }
    bool resumeShown() const {
        engine::GameObject* o = pauseElement("Overlay/Card/Resume");
        return o && o->activeInHierarchy();
    }
    void tapResume() {
        engine::GameObject* button = pauseElement("Overlay/Card/Resume");
        ASSERT_TRUE(button && button->activeInHierarchy());
        engine::UiSystem::current().layoutNow();
        // The tap is set for the coming frame, so frames must run before its effect can be
        // checked.
        input.tap(engine::RectTransform::of(*button).screenRect().center(),
                  engine::Time::frameCount() + 1);
        scene.frames(2);
    }
    float distance() const { return player()->mDistanceTravelled; }

    // A looping sound, as a motor would be.
    engine::AudioSource* motor() {
        auto* source = scene.object("Motor")->addComponent<engine::AudioSource>();
        // One second of sound; looped, it cannot simply run out during the test and be mistaken
        // for paused.
        source->setClip(engine::AudioClip::make("hum", 8000, 1, std::vector<float>(8000, 0.1f)));
        source->setLoop(true);
        source->play();
        return source;
    }
};

TEST(RacePause, ARaceStopsWhileTheGameIsAwayAndGoesOnFromTheResumeButton) {
    TempDataFolder data("pause");
    PauseScene s;
    s.tap("Body/Start");
    // Past the countdown, so the race is really running when the focus goes.
    s.scene.seconds(5.0f);
    ASSERT_TRUE(s.home->mIsGameStart);
    engine::AudioSource* sound = s.motor();
    ASSERT_TRUE(sound->isPlaying());

    engine::AppFocus::setFocused(false);
    s.scene.frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sound->isPaused());
    EXPECT_TRUE(s.overlayShown());
    EXPECT_FALSE(s.resumeShown()) << "nobody is there to press it";
    const float stoppedAt = s.distance();
    s.scene.seconds(2.0f);
    // Exact equality: the car must not creep while the race is stopped.
    EXPECT_EQ(s.distance(), stoppedAt);

    // Back: the race waits for the button, not for the focus alone.
    engine::AppFocus::setFocused(true);
    // The overlay still reacts with the time scale at 0: the button appears, yet the car stays
    // where it was.
    s.scene.seconds(1.0f);
    EXPECT_TRUE(s.resumeShown());
    EXPECT_EQ(s.distance(), stoppedAt);

    s.tapResume();
    EXPECT_FALSE(s.overlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sound->isPlaying());
    s.scene.seconds(0.5f);
    EXPECT_GT(s.distance(), stoppedAt);
}

TEST(RacePause, TheHomeScreenDoesNotPause) {
    TempDataFolder data("pause");
    PauseScene s;
    engine::AppFocus::setFocused(false);
    // Time for a pause to show itself if the menus had one.
    s.scene.seconds(0.5f);
    EXPECT_FALSE(s.overlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
