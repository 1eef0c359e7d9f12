// The headless backend: no device, but the same playing state a mixer would report, on game
// time, so automated runs and tests see a clip end when it would have ended on a phone.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
 public:
  // Room for as many voices as the mixer's channels, so a fight's sounds allocate nothing.
  NullAudioBackend();

  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void Pause(bool paused) override;
  bool paused() const override { return paused_; }
  int PlayingVoices() const override;

  // The volume a voice plays at, or 0 for one that has ended.
  float VolumeOf(Voice voice) const;

 private:
  struct Playing {
    Voice voice;
    double start;  // on Clock()
    float length;  // seconds
    bool loop;
    float volume;
  };

  // Game time less the time spent paused: voices end on this clock, so nothing has to run per
  // frame and a voice's state is exact whenever it is asked.
  double Clock() const;
  bool Ended(const Playing& p) const;
  const Playing* Find(Voice voice) const;

  std::vector<Playing> voices_;  // ended voices are dropped when the next one starts
  Voice next_ = 1;
  bool paused_ = false;
  double pausedAt_ = 0;     // game time when the pause began
  double pausedTotal_ = 0;  // game seconds spent paused before the current pause
};

}  // namespace eng
