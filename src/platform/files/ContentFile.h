// One file opened for reading through the file interface: its size is known up front, reads
// go forward and may skip ahead. The same shape as SDL_RWops, so an APK asset can be one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

class ContentFile {
 public:
  virtual ~ContentFile() = default;

  virtual uint64_t size() const = 0;
  // Exactly `bytes` bytes, or false at the end of the file or on an error.
  virtual bool Read(void* into, size_t bytes) = 0;
  virtual bool Skip(uint64_t bytes) = 0;
};

}  // namespace eng
