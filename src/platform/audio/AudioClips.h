// The process-wide library of loaded clips. Every scene that builds a clip registry asks for the
// same files again, so clips are shared and read from disk once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace eng {

class AudioClips {
 public:
  // The clip for `path` under `name`, read on first use. Failures are not kept, so a file that
  // is fixed loads on the next request; each failed request warns again. Keyed by file and name,
  // so one file loaded under two names keeps both names for the trace.
  static std::shared_ptr<const AudioClip> Load(std::string_view name,
                                               const std::filesystem::path& path);

  static size_t CachedCount();
  // Forgets every cached clip; clips still held elsewhere stay valid.
  static void Clear();
};

}  // namespace eng
