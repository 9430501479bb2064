// RacePause: a race stops while the game does not have the player (its window lost the focus or
// was minimised, or the phone sent it to the background): the time scale goes to 0 and every
// playing sound pauses. When the player is back, a resume button takes the race on from where
// it stood.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class RacePause : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mOverlay;       // shade and card, over everything
    engine::Ref<engine::GameObject> mResumeButton;  // shown once the game has the player again
    bool mIsPaused = false;

    // Puts back the time scale and the sounds, and hides the overlay.
    void OnClickResume();

  protected:
    void update() override;

  private:
    // The countdown to a race and the race itself; not the menus, the rank list or a fail
    // screen, which wait for the player anyway.
    static bool RaceRunning();
    void Pause();

    float mTimeScale = 1.0f;
    std::vector<engine::Ref<engine::AudioSource>> mPausedSounds;
};

// The overlay on a canvas of its own, drawn over every other screen, hidden until a pause.
RacePause* BuildRacePause();
