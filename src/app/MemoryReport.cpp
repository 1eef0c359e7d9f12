#include "app/MemoryReport.h"

#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A "Key:   123 kB" line of /proc/self/status, in bytes, or -1.
int64_t StatusBytes(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  int64_t bytes = -1;
  const size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f)) {
    long long kb = 0;
    if (std::strncmp(line, key, len) == 0 && line[len] == ':' &&
        std::sscanf(line + len + 1, "%lld", &kb) == 1) {
      bytes = static_cast<int64_t>(kb) * 1024;
      break;
    }
  }
  std::fclose(f);
  return bytes;
}

}  // namespace

bool MemoryReport::Due(double t) {
  if (!(every_ > 0.0) || t < next_) return false;
  while (next_ <= t) next_ += every_;
  return true;
}

nlohmann::json MemoryReport::Fields() {
  nlohmann::json fields = nlohmann::json::object();
#if defined(__GLIBC__)
  // Blocks handed out from the arenas plus the large ones mapped on their own. A sanitizer's
  // allocator stands in for glibc's, whose figures then stay 0.
  const struct mallinfo2 info = mallinfo2();
  if (info.arena > 0) fields["heap"] = static_cast<uint64_t>(info.uordblks + info.hblkhd);
#endif
  if (const int64_t rss = StatusBytes("VmRSS"); rss >= 0) fields["rss"] = rss;
  if (const int64_t anon = StatusBytes("RssAnon"); anon >= 0) fields["anon"] = anon;
  return fields;
}
