// A file of bytes made from content files, kept so a later start can skip making them again:
// it is served only while its fingerprint (of every source file's name and bytes) matches and
// its own checksum holds, so an edited file is never met by stale bytes and a damaged cache is
// found, not used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class ContentCache {
 public:
  // Feeds the sources one by one; the same names and bytes in the same order give the same
  // fingerprint, any change of one gives another.
  class Fingerprint {
   public:
    void Add(std::string_view name, std::string_view bytes);
    uint64_t value() const { return hash_; }

   private:
    uint64_t hash_ = 0x243f6a8885a308d3ull;
  };

  // The cache at `file`. What a start makes is only kept (Keep) until Commit writes it, so a
  // start that stops at its checks writes nothing.
  explicit ContentCache(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }
  std::optional<std::string> Read(uint64_t fingerprint, std::string& damage) const {
    return Read(file_, fingerprint, damage);
  }
  void Keep(uint64_t fingerprint, std::string bytes) {
    kept_ = std::move(bytes);
    fingerprint_ = fingerprint;
  }
  // Writes what was kept, if anything; false when the folder cannot take it.
  bool Commit();

  // The bytes written for `fingerprint`, or nullopt: quietly when there is no cache or it was
  // made from other sources, with `damage` set when the file is there but cut short or
  // damaged.
  static std::optional<std::string> Read(const std::filesystem::path& file, uint64_t fingerprint,
                                         std::string& damage);
  // Writes `bytes` for `fingerprint` beside the file and then moves it into place, so a reader
  // never meets half a cache. False when the folder cannot take it (the start goes on without).
  static bool Write(const std::filesystem::path& file, uint64_t fingerprint,
                    std::string_view bytes);

  // A checksum of `bytes` (also what Fingerprint uses).
  static uint64_t Hash(std::string_view bytes, uint64_t seed);

 private:
  std::filesystem::path file_;
  std::optional<std::string> kept_;
  uint64_t fingerprint_ = 0;
};

}  // namespace eng
