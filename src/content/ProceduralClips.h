// ProceduralClips: the game's sounds, synthesised from oscillators, envelopes and a little
// noise (44.1 kHz), each the first time anything reads its samples. Looping clips (motor, siren,
// music) are exactly periodic: the sample after the last one is the first, so they loop without a
// click.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesis.h"

class ProceduralClips {
  public:
    static constexpr int kSampleRate = engine::synth::kSampleRate;

    static engine::ClipPtr
    motorLoop();                     // idle engine hum; raise the source's pitch as the car speeds
    static engine::ClipPtr brake();  // tyre squeal
    static engine::ClipPtr crash();
    static engine::ClipPtr hit();
    static engine::ClipPtr coin();
    static engine::ClipPtr siren();  // two-tone police siren loop
    static engine::ClipPtr uiClick();
    static engine::ClipPtr musicLoop();  // four bars of background music, stereo

    // All of the above by name: "motor", "brake", "crash", "hit", "coin", "siren", "click",
    // "music". Built on first use and shared for the rest of the run.
    static const std::map<std::string, engine::ClipPtr, std::less<>>& all();
};
