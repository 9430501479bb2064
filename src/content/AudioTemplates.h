// Templates of the audio manager and of its pooled sound emitters.
#pragma once

#include "engine/core/Prefab.h"

// Emitters the audio manager's pool starts with; it grows by one when all are busy.
inline constexpr int kAudioPoolSize = 8;

// The audio manager with its music source (the menu's piece, playing by itself),
// kAudioPoolSize emitters made from AudioObjectTemplate, and the race audio with its clips.
engine::Prefab AudioManagerTemplate();
// One emitter: an AudioObject with its spatial source.
engine::Prefab AudioObjectTemplate();
