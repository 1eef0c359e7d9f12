// Reads every content file of the content folder into the scenes' Content, once at start, each
// through its own reader, and checks what spans files (the terrain under the arena, the sounds).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentResult.h"
#include "platform/files/ContentCache.h"
#include "scenes/Content.h"

class ContentLoader {
 public:
  // Every file of `dir`, each error naming its file and place; an empty Content after any.
  // With a `cache`, the parsed animations come from it while their files match, and are kept
  // in it (for its Commit) when they were read; `localeCache` does the same for the string
  // tables.
  static eng::ContentResult<Content> Read(const std::filesystem::path& dir,
                                          eng::ContentCache* cache = nullptr,
                                          eng::ContentCache* localeCache = nullptr);
  // Appends "file: JSON pointer: what is wrong" lines to `problems`; nullopt when any was found.
  static std::optional<Content> Load(const std::filesystem::path& dir,
                                     std::vector<std::string>& problems,
                                     eng::ContentCache* cache = nullptr,
                                     eng::ContentCache* localeCache = nullptr);

  // The caches' names in their folder: the animations', the string tables'.
  static constexpr const char* kCacheFile = "content-cache.bin";
  static constexpr const char* kLocaleCacheFile = "locale-cache.bin";
};
