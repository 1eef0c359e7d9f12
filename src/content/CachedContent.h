// What a content cache holds for a fingerprint, made back into the parsed value, for the readers
// that keep one (animations, string tables): one place decides what a damaged cache says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/files/ContentCache.h"

// `decode` turns the cached bytes into an optional value, empty when they do not hold a whole
// one. A cache that is there but cut short, damaged or not whole (`notWhole` says what it
// lacks) is warned of once, naming what the start reads `instead`; a missing or outdated cache
// is quiet. Either way nullopt sends the reader to its files.
template <class Decode>
auto ServeCachedContent(const eng::ContentCache& cache, uint64_t fingerprint, Decode&& decode,
                        std::string_view notWhole, std::string_view instead)
    -> decltype(decode(std::declval<const std::string&>())) {
  std::string damage;
  if (auto bytes = cache.Read(fingerprint, damage)) {
    if (auto value = std::forward<Decode>(decode)(*bytes)) return value;
    damage = notWhole;
  }
  if (!damage.empty())
    eng::Log::Warning("content cache " + cache.file().string() + " " + damage + "; reading " +
                      std::string(instead) + " instead");
  return std::nullopt;
}
