/*
 * Each public function hands its field pointer and a small lambda to one helper, which finds the
 * manager and the registry and reads the clip out.
 */
#include "audio/GameSound.h"

#include "audio/SoundManager.h"

namespace game_sound {

namespace {

template <class F>
void WithClip(ClipField clip, F&& play) {
  SoundManager* sound = SoundManager::instance();
  AudioClipsSource* clips = AudioClipsSource::Instance();
  // An empty field still gets through as a null clip, which the manager's own tests then drop.
  if (sound && clips) play(*sound, clips->*clip);
}

}  // namespace

void Effect(ClipField clip) {
  WithClip(clip, [](SoundManager& s, const AudioClipsSource::Clip& c) { s.PlayEffect(c); });
}

void PlayMusic(ClipField clip) {
  WithClip(clip,
           [](SoundManager& s, const AudioClipsSource::Clip& c) { s.PlayBackgroundMusic(c); });
}

void StopMusic(ClipField clip) {
  WithClip(clip,
           [](SoundManager& s, const AudioClipsSource::Clip& c) { s.StopBackgroundMusic(c); });
}

}  // namespace game_sound
