// Reads what CacheWriter wrote. Every read is checked against what is left and after the first
// failure all reads fail, so a damaged or cut cache is found and never followed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eng {

class CacheReader {
 public:
  explicit CacheReader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool done() const { return ok_ && at_ == in_.size(); }

  uint8_t U8() {
    uint8_t v = 0;
    Raw(&v, 1);
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  int32_t I32() {
    int32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  float F32() {
    float v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  // A count of items each at least `least` bytes long: more than the bytes left can hold is
  // damage, so no count makes a huge allocation.
  size_t Count(size_t least) {
    const uint32_t n = U32();
    if (ok_ && n > (in_.size() - at_) / least) ok_ = false;
    return ok_ ? n : 0;
  }
  std::string Text() {
    const size_t n = Count(1);
    if (!ok_) return {};
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  // A value below `bound`, or damage.
  uint8_t Enum(uint8_t bound) {
    const uint8_t v = U8();
    if (v >= bound) ok_ = false;
    return ok_ ? v : 0;
  }
  void Raw(void* into, size_t n) {
    if (!ok_ || n > in_.size() - at_) {
      ok_ = false;
      return;
    }
    std::memcpy(into, in_.data() + at_, n);
    at_ += n;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace eng
