/*
 * Chooses the backend that sound goes through and merges two separate reasons for silence into one
 * pause state.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/none/NullAudioBackend.h"

namespace eng {

AudioBackend& AudioBackend::Current() {
  if (Engine* engine = Engine::Current())
    if (auto* installed = engine->GetModule<AudioBackend>()) return *installed;
  static NullAudioBackend fallback;
  return fallback;
}

void AudioBackend::OnAppEvent(AppEvent event) {
  if (event == AppEvent::WillEnterBackground) background_ = true;
  if (event == AppEvent::DidEnterForeground) background_ = false;
  // Other events skip Pause. Returning to the foreground while still covered gives false || true,
  // so sound stays held.
  if (event == AppEvent::WillEnterBackground || event == AppEvent::DidEnterForeground)
    Pause(background_ || covered_);
}

void AudioBackend::OnCovered(bool covered) {
  covered_ = covered;
  Pause(background_ || covered_);
}

}  // namespace eng
