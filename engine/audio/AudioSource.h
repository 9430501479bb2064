// AudioSource: a component that plays one clip at a time through the world's mixer, at its
// object's position. Settings reach a playing voice at once; the audio service refreshes the
// spatial gains every frame as objects move. It plays only while enabled on an active object:
// disabling it or its object stops it. Pausing releases the mixer voice and remembers the place, so
// a paused source (the music while it is switched off) never holds or loses a voice.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener;
class AudioSystem;

class AudioSource : public Component {
  public:
    // Setting a clip stops the source.
    void setClip(ClipPtr clip);
    const ClipPtr& clip() const { return clip_; }

    // From the start (or the time setTime gave it while stopped), restarting if it plays or is
    // paused. Logs and does
    // nothing on a source that is disabled or on an inactive object, or without a clip.
    void play();
    // Keeps the place; isPlaying() is false until resume(). Nothing when not playing.
    void pause();
    // Continues a paused source from where it paused; nothing when not paused.
    void resume();
    // Silences the source and puts its time back to 0.
    void stop();

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip: while playing, where it is; while paused, where it paused.
    float time() const;
    void setTime(float seconds);

    bool loop() const { return loop_; }
    void setLoop(bool on);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // 0..Mixer::kMaxPitch; 1 is the clip's own speed
    // 0: a plain two-channel sound; 1: attenuated and panned from the listener; between: a blend.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // Spatial attenuation: full volume within minDistance, then minDistance / distance,
    // which stops falling at maxDistance.
    void setDistances(float minDistance, float maxDistance);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    // Plays by itself each time the source becomes enabled (the background music).
    bool playOnAwake = false;

    // The channel gains and pitch this source asks of the mixer now, heard by the listener.
    VoiceParams voiceParams(const AudioListener* listener) const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AudioSystem;

    AudioSystem* system();
    void startVoice(double seconds);
    void refreshVoice();  // settings reach a playing voice at once, not only at render
    void releaseVoice();

    AudioSystem* system_ = nullptr;
    ClipPtr clip_;
    VoiceId voice_ = 0;
    bool paused_ = false;
    double startAt_ = 0.0;   // where the next play() begins (setTime while stopped)
    double pausedAt_ = 0.0;  // where resume() continues
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
};

}  // namespace engine
