#include "platform/audio/mixer/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/files/Files.h"

namespace eng {
namespace {

int MixVolume(float volume) {
  if (std::isnan(volume)) volume = 0.0f;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL's ALSA driver prints a page of library errors on a machine with no sound at all: asked
// first, such a machine gets one warning from the caller instead. A chosen driver
// (SDL_AUDIODRIVER, as the tests' "dummy") is always tried.
bool NothingToPlayOn() {
  if (std::getenv("SDL_AUDIODRIVER")) return false;
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
        std::filesystem::exists(dir / "pipewire-0", ec))
      return false;
  }
  if (std::getenv("PULSE_SERVER")) return false;
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  while (std::getline(cards, line))
    if (line.find("no soundcards") == std::string::npos && !line.empty()) return false;
  return true;
}

// Written by the mixer's audio thread after each buffer, read by any thread.
std::atomic<uint64_t> g_framesMixed{0};
int g_bytesPerFrame = 4;

void CountMixed(void*, Uint8*, int bytes) {
  g_framesMixed.fetch_add(static_cast<uint64_t>(bytes / g_bytesPerFrame),
                          std::memory_order_relaxed);
}

}  // namespace

uint64_t MixerAudioBackend::framesMixed() {
  return g_framesMixed.load(std::memory_order_relaxed);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (NothingToPlayOn()) {
    error = "no audio device: no sound card or sound server";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  Mix_AllocateChannels(kChannels);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0)
    g_bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  Mix_SetPostMix(&CountMixed, nullptr);
  b->channelVoice_.assign(kChannels, kNoVoice);
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels must stop before their chunks are freed, or the mixer reads freed samples.
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.path()); it != chunks_.end()) return it->second;
  // Read through the file interface (the APK's assets on a phone); the mixer decodes the whole
  // clip into the chunk, so the bytes need not outlive the load.
  Mix_Chunk* chunk = nullptr;
  if (auto bytes = Files::ReadAll(clip.path()))
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  else
    Mix_SetError("the file cannot be read");
  if (!chunk)
    Log::Warning("MixerAudioBackend: clip '" + clip.name() + "' cannot be decoded from '" +
                 clip.path() + "': " + Mix_GetError());
  chunks_.emplace(clip.path(), chunk);  // a failure is remembered: one warning per clip
  return chunk;
}

AudioBackend::Voice MixerAudioBackend::Start(const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    if (!warnedFull_)
      Log::Warning("MixerAudioBackend: all " + std::to_string(kChannels) + " channels busy; '" +
                   clip.name() + "' and later overflows are not played");
    warnedFull_ = true;
    return kNoVoice;
  }
  Mix_Volume(channel, MixVolume(volume));
  if (paused_) Mix_Pause(channel);
  const Voice v = next_++;
  channelVoice_[static_cast<size_t>(channel)] = v;
  return v;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
  if (voice == kNoVoice) return -1;
  for (size_t c = 0; c < channelVoice_.size(); ++c)
    if (channelVoice_[c] == voice)
      return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  return -1;
}

void MixerAudioBackend::Stop(Voice voice) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  channelVoice_[static_cast<size_t>(c)] = kNoVoice;
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
  return ChannelOf(voice) >= 0;  // a paused channel still counts as playing
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
  if (const int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

float MixerAudioBackend::VolumeOf(Voice voice) const {
  const int c = ChannelOf(voice);
  return c < 0 ? 0.0f : static_cast<float>(Mix_Volume(c, -1)) / MIX_MAX_VOLUME;
}

void MixerAudioBackend::Pause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int MixerAudioBackend::PlayingVoices() const {
  int n = 0;
  for (size_t c = 0; c < channelVoice_.size(); ++c)
    if (channelVoice_[c] != kNoVoice && Mix_Playing(static_cast<int>(c))) ++n;
  return n;
}

}  // namespace eng
