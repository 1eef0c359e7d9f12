// The game's sounds, named by their field in the clip registry. Each call goes through the
// sound manager's instance and does nothing when the manager or the registry is missing
// (tests and the layout editor build parts of a scene without them).
#pragma once

#include "audio/AudioClipsSource.h"

namespace game_sound {

using ClipField = AudioClipsSource::Clip AudioClipsSource::*;

void Effect(ClipField clip);
void PlayMusic(ClipField clip);
void StopMusic(ClipField clip);

}  // namespace game_sound
