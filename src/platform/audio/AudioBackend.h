// What plays sound: the mixer on a device, or the headless backend that only keeps time. Audio
// sources start and stop voices here; one clip playing on one source is one voice.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Engine.h"

namespace eng {

class AudioClip;

class AudioBackend : public EngineModule {
 public:
  using Voice = uint64_t;  // 0 is never a voice
  static constexpr Voice kNoVoice = 0;

  // The engine's backend, or a process-wide headless one when none is installed (unit tests,
  // tools), so sources keep the same state either way.
  static AudioBackend& Current();

  // Starts the clip from its beginning; kNoVoice when it cannot play (every channel busy).
  // A voice that is not looping ends by itself after the clip's length.
  virtual Voice Start(const AudioClip& clip, bool loop, float volume) = 0;
  // Stopping a voice that has ended, or kNoVoice, does nothing.
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;  // 0 to 1
  // Holds every voice where it is, including voices started while paused, until unpaused; for
  // the app going to the background. A paused voice still counts as playing.
  virtual void Pause(bool paused) = 0;
  virtual bool paused() const = 0;
  virtual int PlayingVoices() const = 0;
  // Opens the real device where there is one (the windowed mixer opens it after the first
  // frame); false, with `error` set, when it cannot, and sound stays silent.
  virtual bool OpenDevice(std::string& error) {
    (void)error;
    return true;
  }

  // Silent from going to the background until the app is back on screen, and while another
  // activity covers the game; either one keeps it silent.
  void OnAppEvent(AppEvent event) override;
  void OnCovered(bool covered) override;

 private:
  bool background_ = false;
  bool covered_ = false;
};

}  // namespace eng
