/*
 * Passes each voice call to the recorder until a device is adopted, and to the device from then
 * on, with no way back. While recording, Start keeps a copy of the clip beside its id; Adopt uses
 * these to restart what still plays and to pair old ids with new ones. After that, calls with a
 * voice go through OnDevice, so callers keep the ids they hold.
 */
#include "platform/audio/mixer/DeferredMixerBackend.h"

#include <algorithm>

namespace eng {

bool DeferredMixerBackend::OpenDevice(std::string& error) {
  if (device_) return true;
  auto device = MixerAudioBackend::Open(error);
  if (!device) return false;
  Adopt(std::move(device));
  return true;
}

void DeferredMixerBackend::Adopt(std::unique_ptr<MixerAudioBackend> device) {
  if (device_ || !device) return;
  device_ = std::move(device);
  // Ids the recorder gave out stay meaningful, so the device must never give them out again.
  device_->SkipVoicesThrough(lastRecorded_);
  // Before the voices start, so one started while paused stays held, as on the recorder.
  if (recorder_.paused()) device_->Pause(true);
  for (const Recorded& r : recorded_) {
    // Entries are pruned only in Start and Stop, so some may have ended since.
    if (!recorder_.IsPlaying(r.voice)) continue;
    const Voice v = device_->Start(r.clip, r.loop, recorder_.VolumeOf(r.voice));
    // A voice the device refuses gets no entry, so OnDevice later answers kNoVoice for it.
    if (v != kNoVoice) handedOver_.emplace(r.voice, v);
  }
  recorded_.clear();
  recorded_.shrink_to_fit();
}

AudioBackend::Voice DeferredMixerBackend::OnDevice(Voice voice) const {
  if (auto it = handedOver_.find(voice); it != handedOver_.end()) return it->second;
  // With lastRecorded_ at 5, a fresh device numbers from 6: voice 3, still playing, may become 6
  // through the map, voice 2, already ended, gives kNoVoice, and a later voice 7 is the device's
  // own.
  return voice > lastRecorded_ ? voice : kNoVoice;
}

AudioBackend::Voice DeferredMixerBackend::Start(const AudioClip& clip, bool loop, float volume) {
  if (device_) return device_->Start(clip, loop, volume);
  std::erase_if(recorded_, [this](const Recorded& r) { return !recorder_.IsPlaying(r.voice); });
  const Voice v = recorder_.Start(clip, loop, volume);
  recorded_.push_back({v, clip, loop});
  lastRecorded_ = v;
  return v;
}

void DeferredMixerBackend::Stop(Voice voice) {
  if (device_) return device_->Stop(OnDevice(voice));
  recorder_.Stop(voice);
  std::erase_if(recorded_, [voice](const Recorded& r) { return r.voice == voice; });
}

bool DeferredMixerBackend::IsPlaying(Voice voice) const {
  return device_ ? device_->IsPlaying(OnDevice(voice)) : recorder_.IsPlaying(voice);
}

void DeferredMixerBackend::SetVolume(Voice voice, float volume) {
  if (device_)
    device_->SetVolume(OnDevice(voice), volume);
  else
    recorder_.SetVolume(voice, volume);
}

void DeferredMixerBackend::Pause(bool paused) {
  if (device_)
    device_->Pause(paused);
  else
    recorder_.Pause(paused);
}

bool DeferredMixerBackend::paused() const {
  return device_ ? device_->paused() : recorder_.paused();
}

int DeferredMixerBackend::PlayingVoices() const {
  return device_ ? device_->PlayingVoices() : recorder_.PlayingVoices();
}

}  // namespace eng
