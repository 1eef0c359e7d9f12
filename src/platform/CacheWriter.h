// Bytes for a parsed-content cache: numbers in this machine's own order (a cache never leaves
// the device that wrote it) and texts with their length in front.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class CacheWriter {
 public:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) { Raw(&v, sizeof v); }
  void I32(int32_t v) { Raw(&v, sizeof v); }
  void F32(float v) { Raw(&v, sizeof v); }
  void Size(size_t n) { U32(static_cast<uint32_t>(n)); }
  void Text(std::string_view s) {
    Size(s.size());
    out_.append(s);
  }
  void Raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace eng
