// ProceduralClips: the game's sounds, synthesised from oscillators, envelopes and a little
// noise (44.1 kHz), each the first time anything reads its samples. Looping clips (motor, siren,
// music) are exactly periodic: the sample after the last one is the first, so they loop without a
// click. The music itself is composed in ProceduralMusic.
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
    static engine::ClipPtr explosion();  // a car going up: thump, roar and cracks
    static engine::ClipPtr launch();     // off a ramp: the motor revs under a rush of air
    static engine::ClipPtr landing();
    static engine::ClipPtr boost();
    static engine::ClipPtr slowDown();
    static engine::ClipPtr countdownBeep();  // 3, 2, 1
    static engine::ClipPtr countdownGo();
    static engine::ClipPtr fanfare();    // the finish line
    static engine::ClipPtr sting();      // the player's crash
    static engine::ClipPtr menuMusic();  // stereo, a little over a minute, loops
    static engine::ClipPtr raceMusic();  // stereo, a little over a minute, loops

    // All of the above by name: "motor", "brake", "crash", "hit", "coin", "siren", "click",
    // "explosion", "launch", "landing", "boost", "slowdown", "beep", "go", "fanfare", "sting",
    // "music" (the menu's) and "race_music". Built on first use and shared for the rest of the
    // run.
    static const std::map<std::string, engine::ClipPtr, std::less<>>& all();
};
