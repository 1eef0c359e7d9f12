// Sound on a real device through SDL_mixer: 32 channels, each voice on a free one, clips decoded
// from their file on first use and kept. Main thread only: nothing here runs in SDL's audio
// callback, so no state is shared with the audio thread.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device; null, with `error` set, when there is none (the app then falls
  // back to the headless backend).
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // A clip whose file cannot be decoded is a warning naming the clip (once) and gives kNoVoice.
  // All channels busy: kNoVoice, and one warning for the whole run.
  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(bool paused) override;
  bool paused() const override { return paused_; }
  int PlayingVoices() const override;

  // The volume a voice plays at (0..1, as the mixer holds it), or 0 for one that has ended.
  float VolumeOf(Voice voice) const;
  size_t cachedClips() const { return chunks_.size(); }
  // Sample frames the device has mixed since it opened: how much audio time has really
  // passed for the voices (tests wait on this, not on the wall clock). Any thread.
  static uint64_t framesMixed();
  // Voices from now on get ids above `last`, for a backend taking over ids another one issued.
  void SkipVoicesThrough(Voice last) { next_ = std::max(next_, last + 1); }

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  // The channel a voice is on while it has it; -1 once it ended or the channel was reused.
  int ChannelOf(Voice voice) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file path; null = failed to load
  std::vector<Voice> channelVoice_;                     // voice last started on each channel
  Voice next_ = 1;
  bool paused_ = false;
  bool warnedFull_ = false;
};

}  // namespace eng
