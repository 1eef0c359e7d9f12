// The windowed game's sound: opening the device costs a noticeable part of start-up (SDL probes
// every audio server in turn, even where there is none), so the game starts on a recorder with
// the headless backend's state and moves to the mixer once the first frame is on screen. Voices
// still playing then, music above all, carry on on the device under the ids already handed out.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/mixer/MixerAudioBackend.h"
#include "platform/audio/none/NullAudioBackend.h"

namespace eng {

class DeferredMixerBackend final : public AudioBackend {
 public:
  DeferredMixerBackend() = default;
  DeferredMixerBackend(const DeferredMixerBackend&) = delete;
  DeferredMixerBackend& operator=(const DeferredMixerBackend&) = delete;

  // Opens the device and adopts it; false, with `error` set, when there is none, and the game
  // keeps the recorder for good (it plays silently, as headless). Once open, does nothing.
  bool OpenDevice(std::string& error) override;
  // Voices still playing on the recorder restart on `device` from their clip's beginning: a
  // one-shot comes a frame late rather than not at all.
  void Adopt(std::unique_ptr<MixerAudioBackend> device);
  MixerAudioBackend* device() const { return device_.get(); }

  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(bool paused) override;
  bool paused() const override;
  int PlayingVoices() const override;

 private:
  struct Recorded {
    Voice voice;
    AudioClip clip;  // a copy: the game may drop its clip while the voice still plays
    bool loop;
  };
  // The device's voice for one handed out by the recorder (or by the device itself).
  Voice OnDevice(Voice voice) const;

  NullAudioBackend recorder_;
  std::vector<Recorded> recorded_;  // pruned of ended voices as new ones start
  std::unique_ptr<MixerAudioBackend> device_;
  std::unordered_map<Voice, Voice> handedOver_;  // recorder's voice to the device's
  Voice lastRecorded_ = kNoVoice;
};

}  // namespace eng
