#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/EngineEvents.h"
#include "platform/GameObject.h"

namespace eng {

namespace {
constexpr size_t kOneShotsRoom = 16;  // a fight's sounds over the last ones still ringing
}  // namespace

void AudioSource::OnDisable() {
  const bool wasPlaying = isPlaying();
  StopVoices();
  if (wasPlaying) Report("stop", clip.get(), loop, volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || !clip) return;
  AudioBackend& backend = Backend();
  backend.Stop(main_);
  main_ = backend.Start(*clip, loop, volume_);
  Report("play", clip.get(), loop, volume_);
}

void AudioSource::Awake() {
  oneShots_.reserve(kOneShotsRoom);
}

void AudioSource::Stop() {
  if (!isActiveAndEnabled()) return;
  StopVoices();
  Report("stop", clip.get(), loop, volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  // A missing clip was already reported when its file failed to load.
  if (!isActiveAndEnabled() || !oneShot) return;
  const float scale = volumeScale >= 0.0f ? std::min(volumeScale, 1.0f) : 0.0f;
  AudioBackend& backend = Backend();
  std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
  oneShots_.push_back({backend.Start(*oneShot, false, volume_ * scale), scale});
  Report("one_shot", oneShot.get(), false, volume_ * scale);
}

bool AudioSource::isPlaying() const {
  if (!backend_) return false;
  if (backend_->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const OneShot& s) { return backend_->IsPlaying(s.voice); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
  if (!backend_) return;
  backend_->SetVolume(main_, volume_);
  for (const OneShot& s : oneShots_) backend_->SetVolume(s.voice, volume_ * s.scale);
}

std::string AudioSource::TraceName() const {
  return label.empty() ? gameObject().Path() : label;
}

AudioBackend& AudioSource::Backend() {
  AudioBackend& now = AudioBackend::Current();
  if (backend_ != &now) {
    StopVoices();
    backend_ = &now;
  }
  return now;
}

void AudioSource::StopVoices() {
  if (!backend_) return;
  backend_->Stop(main_);
  main_ = AudioBackend::kNoVoice;
  for (const OneShot& s : oneShots_) backend_->Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Report(std::string_view op, const AudioClip* shown, bool looping,
                         float volume) const {
  if (!EngineEvents::HasListeners()) return;
  EngineEvents::Sound(TraceName(), op, shown ? std::string_view(shown->name()) : std::string_view(),
                      looping, volume);
}

void AudioSource::Describe(nlohmann::json& entry) const {
  Behaviour::Describe(entry);
  nlohmann::json source = {{"clip", clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr)},
                           {"playing", isPlaying()},
                           {"loop", loop},
                           {"volume", volume_}};
  // The sound manager has two sources: `audio` keeps the first for readers of one.
  if (!entry.contains("audio")) entry["audio"] = source;
  source["label"] = label;
  entry["audio_sources"].push_back(std::move(source));
}

// Play and Stop stay out of this table on purpose: a call by name reaches every component of an
// object, so a driver calling "Play" on the sound manager would also restart its sources.
ENG_NO_OPS(AudioSource)

}  // namespace eng
