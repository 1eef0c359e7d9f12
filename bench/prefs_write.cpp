// What one preference write costs on this device: SqlitePrefStore::Set (WAL, synchronous=NORMAL,
// one upsert) against rewriting a small JSON file atomically, and Save's checkpoint. Prints the
// median per write of each and their ratio; the bench's own table gives means.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Key wraps at this count and each benchmark seeds all the keys before its loop, so a timed write
// always hits an existing key and neither the store nor the JSON document gains entries as the
// iterations go on.
constexpr int kKeys = 20;

// Per-write samples (ns) of the last run of each benchmark, for the medians printed at the end.
std::map<std::string, std::vector<double>>& Samples() {
  static std::map<std::string, std::vector<double>> samples;
  return samples;
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable copy; path_ is
    // set only when the folder was made.
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal without a filesystem exception, which would
    // end the program if it left a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string Key(int i) {
  return "Pref" + std::to_string(i % kKeys);
}

// Alternates int, float and string, as the game's progress and settings do.
eng::PrefValue ValueFor(int i) {
  // kKeys is not a multiple of 3, so a key changes type from round to round: Pref0 gets an int at
  // i = 0, a string at i = 20 and a float at i = 40.
  switch (i % 3) {
    case 0:
      return i;
    case 1:
      return static_cast<float>(i) * 0.25f;
    default:
      return "Player " + std::to_string(i);
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  // Only the middle element has to land in its sorted place, so a full sort is not needed. The
  // vector is a copy, which keeps the caller's order; with an even count this picks the upper
  // middle, index 2 of 4.
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  // The index is cut to a whole number and capped at the last element: 600 samples at 0.99 give
  // index 594, and p = 1 would otherwise point one past the end.
  size_t n = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(n), v.end());
  return v[n];
}

void Record(benchmark::State& state, const std::string& name, std::vector<double> samples) {
  state.counters["median_us"] = Median(samples) / 1000.0;
  state.counters["p99_us"] = Percentile(samples, 0.99) / 1000.0;
  // The move comes last because both figures above still read the samples; a later run under the
  // same name replaces the earlier one.
  Samples()[name] = std::move(samples);
}

void SqliteSet(benchmark::State& state) {
  // Declared before the store, so the store is destroyed first and the folder is removed after it.
  TempDir dir;
  auto store = eng::SqlitePrefStore::Open(dir.Path() / "prefs.sqlite3");
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (int i = 0; i < kKeys; ++i) store->Set(Key(i), ValueFor(i));
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    // Key and value are built before the clock is read, so a sample holds the Set call alone,
    // while the library's own mean covers the whole loop body.
    std::string key = Key(i);
    eng::PrefValue value = ValueFor(i);
    auto start = Clock::now();
    store->Set(key, value);
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    ++i;
  }
  Record(state, "sqlite_set", std::move(samples));
}

void SqliteSave(benchmark::State& state) {
  TempDir dir;
  auto store = eng::SqlitePrefStore::Open(dir.Path() / "prefs.sqlite3");
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (int i = 0; i < kKeys; ++i) store->Set(Key(i), ValueFor(i));
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    // Each Save follows a fresh write, so it has something new to deal with; this Set stays
    // outside the sample.
    store->Set(Key(i), ValueFor(i));
    auto start = Clock::now();
    store->Save();
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    ++i;
  }
  Record(state, "sqlite_save", std::move(samples));
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // write may accept only part of the text, which the loop resumes from done; a return of 0
    // counts as failure, as retrying it could spin forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The usual alternative: keep every pref in one JSON document and replace the file on each write
// (write a temp file, fsync it, rename over the old one, fsync the folder). Without the fsyncs it
// still survives a crash of the game, which is what WAL with synchronous=NORMAL promises.
bool RewriteJson(const fs::path& dir, const nlohmann::json& doc, bool sync) {
  fs::path file = dir / "prefs.json";
  // The temp file sits in the same folder because rename cannot cross file systems.
  fs::path temp = dir / "prefs.json.tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, doc.dump());
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // incomplete contents.
  if (sync) ok = ok && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; with the operands swapped, the
  // short circuit would leak the descriptor.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  // The rename changes the folder's entry, which needs its own fsync to be durable.
  if (ok && sync) {
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dirFd >= 0 && ::fsync(dirFd) == 0;
    if (dirFd >= 0) ::close(dirFd);
  }
  return ok;
}

void JsonRewrite(benchmark::State& state, bool sync) {
  TempDir dir;
  nlohmann::json doc = nlohmann::json::object();
  auto put = [&doc](int i) {
    eng::PrefValue value = ValueFor(i);
    std::visit(
        [&](const auto& v) {
          // Each inner pair starts with a string, so the library builds an object rather than an
          // array; i = 1 stores the value 0.25 beside its type name.
          doc[Key(i)] = {{"type", eng::PrefTypeName(eng::TypeOf(value))}, {"value", v}};
        },
        value);
  };
  for (int i = 0; i < kKeys; ++i) put(i);
  // This untimed write creates the file, so the timed renames replace an existing one.
  RewriteJson(dir.Path(), doc, sync);
  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    put(i);
    bool ok = RewriteJson(dir.Path(), doc, sync);
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    if (!ok) {
      state.SkipWithError("writing the JSON file failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
    ++i;
  }
  Record(state, sync ? "json_fsync" : "json_nosync", std::move(samples));
}

void JsonRewriteFsync(benchmark::State& state) {
  JsonRewrite(state, true);
}
void JsonRewriteNoSync(benchmark::State& state) {
  JsonRewrite(state, false);
}

// With MinTime the library may call the function several times with growing iteration counts, and
// Record keeps the last; a fixed Iterations count sets the number of samples directly.
BENCHMARK(SqliteSet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(JsonRewriteFsync)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(JsonRewriteNoSync)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(SqliteSave)->Unit(benchmark::kMicrosecond)->Iterations(300);

std::string FileSystemOf(const fs::path& path) {
  struct statfs info {};
  if (statfs(path.c_str(), &info) != 0) return "unknown";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs (fsync costs nothing: the figures understate the JSON file's cost)";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    case 0x794C7630:
      return "overlayfs";
    default: {
      char hex[32];
      std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(info.f_type));
      // The return type is std::string, so the characters are copied before the local array goes
      // away.
      return hex;
    }
  }
}

void PrintSummary() {
  // Looking up a benchmark that was filtered out inserts an empty list, which gives a median of 0
  // and a count of 0.
  auto median = [](const char* name) { return Median(Samples()[name]) / 1000.0; };
  double sqlite = median("sqlite_set");
  double json = median("json_fsync");
  double jsonNoSync = median("json_nosync");
  std::printf("\nprefs write, %d keys alternating int/float/string, temp folder on %s\n", kKeys,
              FileSystemOf(fs::temp_directory_path()).c_str());
  std::printf("  SqlitePrefStore::Set (WAL, NORMAL)     median %9.2f us  (%zu writes)\n", sqlite,
              Samples()["sqlite_set"].size());
  std::printf("  JSON rewrite, fsync + rename + dirsync median %9.2f us  (%zu writes)\n", json,
              Samples()["json_fsync"].size());
  std::printf("  JSON rewrite, rename only (no fsync)   median %9.2f us  (%zu writes)\n",
              jsonNoSync, Samples()["json_nosync"].size());
  std::printf("  SqlitePrefStore::Save (checkpoint)     median %9.2f us  (%zu saves)\n",
              median("sqlite_save"), Samples()["sqlite_save"].size());
  // Without SqliteSet samples the median is 0 and there is nothing to divide by.
  if (sqlite > 0) {
    std::printf("  ratio JSON(fsync) / SQLite Set: %.1fx; JSON(no fsync) / SQLite Set: %.1fx\n",
                json / sqlite, jsonNoSync / sqlite);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken the flags it knows out of argv, so whatever remains is a mistyped
  // or unsupported argument.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
