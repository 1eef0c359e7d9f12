#include "platform/files/ContentCache.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {
namespace {

// The file: magic, fingerprint, length and checksum of the bytes, then the bytes.
constexpr std::string_view kMagic = "ARENACACHE1\n";
constexpr size_t kHeader = kMagic.size() + 3 * sizeof(uint64_t);

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

void Put(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t Get(const char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

}  // namespace

uint64_t ContentCache::Hash(std::string_view bytes, uint64_t seed) {
  // Eight bytes at a time, each word mixed in: quick over the content's few hundred kilobytes
  // and changed by any edit. Not a defence against a crafted file, which the reader checks.
  uint64_t h = Mix(seed ^ bytes.size());
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  return Mix(h ^ tail ^ (bytes.size() - i));
}

void ContentCache::Fingerprint::Add(std::string_view name, std::string_view bytes) {
  hash_ = Hash(bytes, Hash(name, hash_));
}

std::optional<std::string> ContentCache::Read(const std::filesystem::path& file,
                                              uint64_t fingerprint, std::string& damage) {
  damage.clear();
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  std::string all(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  in.seekg(0);
  if (!in.read(all.data(), static_cast<std::streamsize>(all.size()))) all.clear();
  if (all.size() < kHeader || all.compare(0, kMagic.size(), kMagic) != 0) {
    damage = "is not a cache of this game's";
    return std::nullopt;
  }
  const char* header = all.data() + kMagic.size();
  if (Get(header) != fingerprint) return std::nullopt;
  const uint64_t length = Get(header + 8);
  if (length != all.size() - kHeader) {
    damage = "is cut short or longer than it says";
    return std::nullopt;
  }
  const uint64_t checksum = Get(header + 16);
  all.erase(0, kHeader);  // in place: no second copy of the bytes
  if (Hash(all, fingerprint) != checksum) {
    damage = "is damaged (its checksum does not match)";
    return std::nullopt;
  }
  return all;
}

bool ContentCache::Commit() {
  if (!kept_) return true;
  const bool written = Write(file_, fingerprint_, *kept_);
  kept_.reset();
  return written;
}

bool ContentCache::Write(const std::filesystem::path& file, uint64_t fingerprint,
                         std::string_view bytes) {
  std::string all(kMagic);
  Put(all, fingerprint);
  Put(all, bytes.size());
  Put(all, Hash(bytes, fingerprint));
  all.append(bytes);
  // A name of this process's own: two starts writing at once never write into one file.
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(getpid());
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(all.data(), static_cast<std::streamsize>(all.size()));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace eng
