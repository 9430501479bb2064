// ProceduralMusic: the game's two pieces of music, composed in code: a calm one for the menus
// and a driving one for races, each a little over a minute of 16-bit stereo at 44.1 kHz, made the
// first time anything reads it. Both loop without a seam: a note that rings past the end is heard
// again at the start.
#pragma once

#include "engine/audio/AudioClip.h"

namespace ProceduralMusic {

// 96 beats a minute, 28 bars (70 s): pads, a plucked bass, a soft lead and light drums.
engine::ClipPtr menuPiece();
// 150 beats a minute, 40 bars (64 s): the same band pushed harder, with an arpeggio and a snare.
engine::ClipPtr racePiece();

}  // namespace ProceduralMusic
