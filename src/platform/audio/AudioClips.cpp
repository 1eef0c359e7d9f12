/*
 * Shares loaded clips across the process: the same normalized path and name give the same object
 * without reading the file again.
 */
#include "platform/audio/AudioClips.h"

#include <map>
#include <string>
#include <utility>

namespace eng {
namespace {

using Key = std::pair<std::string, std::string>;  // lexically normal path, clip name

std::map<Key, std::shared_ptr<const AudioClip>>& Cache() {
  static std::map<Key, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view name,
                                                  const std::filesystem::path& path) {
  Key key{path.lexically_normal().string(), std::string(name)};
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip = AudioClip::FromWav(name, path);
  // A failed load is not remembered, so the next call tries the file again.
  if (clip) cache.emplace(std::move(key), clip);
  return clip;
}

size_t AudioClips::CachedCount() {
  return Cache().size();
}

// Clips still held elsewhere stay alive through their shared_ptr.
void AudioClips::Clear() {
  Cache().clear();
}

}  // namespace eng
