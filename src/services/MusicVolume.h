// The music volume the rewarded-video wait sets (0 while a video is awaited, 1 afterwards).
#pragma once

// Sets the volume of the music, 0..1, on the audio manager's music source when there is one;
// the value is also remembered for GetMusicVolume.
void SetMusicVolume(float volume);
// The volume last set, 1 until anything sets it.
float GetMusicVolume();
