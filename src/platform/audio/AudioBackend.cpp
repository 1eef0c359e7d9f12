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
  if (event == AppEvent::WillEnterBackground) Pause(true);
  if (event == AppEvent::DidEnterForeground) Pause(false);
}

}  // namespace eng
