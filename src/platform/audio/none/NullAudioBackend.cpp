/*
 * Keeps each voice as a record of when it began and works out on request whether it has ended.
 * Start stamps a voice with Clock, and IsPlaying, PlayingVoices and VolumeOf compare that stamp
 * with Clock again, so a pause holds back every voice through the clock alone.
 */
#include "platform/audio/none/NullAudioBackend.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/audio/AudioClip.h"

namespace eng {

namespace {
constexpr size_t kVoices = 32;  // the mixer's channels; more voices than this still play
}  // namespace

NullAudioBackend::NullAudioBackend() {
  voices_.reserve(kVoices);
}

AudioBackend::Voice NullAudioBackend::Start(const AudioClip& clip, bool loop, float volume) {
  std::erase_if(voices_, [this](const Playing& p) { return Ended(p); });
  voices_.push_back({next_, Clock(), clip.length(), loop, volume});
  return next_++;
}

void NullAudioBackend::Stop(Voice voice) {
  std::erase_if(voices_, [voice](const Playing& p) { return p.voice == voice; });
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
  const Playing* p = Find(voice);
  return p && !Ended(*p);
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
  for (Playing& p : voices_)
    if (p.voice == voice) p.volume = volume;
}

void NullAudioBackend::Pause(bool paused) {
  // A repeated Pause(true) must not move pausedAt_, or the clock would jump ahead by the time
  // already spent paused.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused)
    pausedAt_ = Time::time();
  else
    pausedTotal_ += Time::time() - pausedAt_;
}

int NullAudioBackend::PlayingVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [this](const Playing& p) { return !Ended(p); }));
}

float NullAudioBackend::VolumeOf(Voice voice) const {
  const Playing* p = Find(voice);
  return p && !Ended(*p) ? p->volume : 0.0f;
}

double NullAudioBackend::Clock() const {
  // Paused at 10 and resumed at 14, the clock holds at 10 and reads 11 at game time 15; a 3-second
  // clip begun at 9 ends at game time 16.
  return (paused_ ? pausedAt_ : Time::time()) - pausedTotal_;
}

bool NullAudioBackend::Ended(const Playing& p) const {
  return !p.loop && Clock() - p.start >= p.length;
}

const NullAudioBackend::Playing* NullAudioBackend::Find(Voice voice) const {
  for (const Playing& p : voices_)
    if (p.voice == voice) return &p;
  return nullptr;
}

}  // namespace eng
