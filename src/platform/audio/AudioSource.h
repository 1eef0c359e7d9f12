// Plays clips from a game object: one clip at a time through Play, plus any number of
// overlapping one-shots. Only an active, enabled source makes sound; disabling it silences it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace eng {

class AudioSource : public Behaviour {
  ENG_COMPONENT(AudioSource)

 public:
  // Room for the one-shots a source overlaps in a fight, taken when it is made.
  void Awake() override;
  // Stops the clip and every one-shot; they do not resume when the source is enabled again.
  void OnDisable() override;
  // The state document: the source under "audio_sources" (clip, playing, loop, volume, label),
  // and the object's first source also as "audio" without the label.
  void Describe(nlohmann::json& entry) const override;

  // Plays `clip` from its start, replacing what Play started before; one-shots keep going.
  // Does nothing on a disabled source or without a clip. Changing `clip` or `loop` while
  // playing takes effect at the next Play.
  void Play();
  // Stops the clip and the one-shots of this source; a disabled source is silent already and
  // ignores it.
  void Stop();
  // Plays `oneShot` once over whatever the source plays, at volume() times `volumeScale` (held
  // to 0..1). Does nothing on a disabled source or without a clip.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  // True while the clip or any one-shot is playing.
  bool isPlaying() const;

  float volume() const { return volume_; }
  // Clamped to 0..1 (NaN gives 0); applies to what is playing now, one-shots included.
  void SetVolume(float volume);

  // The name the trace shows for this source: `label`, or the object's path when it is empty.
  // Every Play, PlayOneShot and Stop carried out, and the stop that disabling brings, reach
  // EngineEvents::Sound; calls that a disabled source ignores do not.
  std::string TraceName() const;

  std::shared_ptr<const AudioClip> clip;  // what Play plays; none by default
  bool loop = false;
  std::string label;  // the trace's `source`; empty means the object's path

 private:
  struct OneShot {
    AudioBackend::Voice voice;
    float scale;  // 0..1, times volume_
  };

  // The backend to start voices on. Voices stay with the backend that started them; should the
  // installed backend change, those voices are stopped rather than lost.
  AudioBackend& Backend();
  void StopVoices();
  void Report(std::string_view op, const AudioClip* clip, bool loop, float volume) const;

  float volume_ = 1.0f;
  AudioBackend* backend_ = nullptr;  // where main_ and oneShots_ live; engine-lifetime module
  AudioBackend::Voice main_ = AudioBackend::kNoVoice;
  std::vector<OneShot> oneShots_;  // ended ones are dropped when the next one starts
};

}  // namespace eng
