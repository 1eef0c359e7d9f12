// Process start to exit for `monster-arena --headless --frames 1`: content checks, opening the
// store, building the first scene, one frame and a clean shutdown. StartOneFrameQuit times the
// whole; StartInStages splits each run at the moments the game notes (`--startup-times`) and
// prints the median of each stage over the runs:
//   process_start  spawn to main(): loading the program and its libraries, static initialisers
//   content        the command line and reading and checking every content file
//   store          the seed, the trace and opening the preference store
//   first_scene    the engine's modules and building the first scene
//   first_frame    the first frame
//   shutdown       the end of the run: the store's save, the scene's and the engine's teardown
//   exit           after Run returns to the process being reaped
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

struct Scratch {
  Scratch() {
    dir = std::filesystem::temp_directory_path() / ("arena-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  ~Scratch() {
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  // Runs the game with `extra` after the headless one-frame arguments; false unless it exits 0.
  bool Run(const std::vector<std::string>& extra) {
    const std::string data = (dir / "data").string();
    std::vector<std::string> args = {ARENA_GAME_BINARY, "--headless", "--frames",   "1",
                                     "--seed",          "1",          "--data-dir", data};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, ARENA_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0)
      return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::filesystem::path dir;
  posix_spawn_file_actions_t actions;
};

void StartOneFrameQuit(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    if (!scratch.Run({})) {
      state.SkipWithError("the game did not start or did not exit with status 0");
      break;
    }
  }
}
BENCHMARK(StartOneFrameQuit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void StartInStages(benchmark::State& state) {
  Scratch scratch;
  const std::string times = (scratch.dir / "times.json").string();
  // Stage name, and the moments it runs between ("spawn" and "reaped" are the benchmark's own).
  const std::vector<std::array<const char*, 3>> stages = {{"process_start", "spawn", "main"},
                                                          {"content", "main", "content"},
                                                          {"store", "content", "store"},
                                                          {"first_scene", "store", "scene"},
                                                          {"first_frame", "scene", "first_frame"},
                                                          {"shutdown", "first_frame", "end"},
                                                          {"exit", "end", "reaped"},
                                                          {"total", "spawn", "reaped"}};
  std::map<std::string, std::vector<double>> ms;
  for (auto _ : state) {
    std::map<std::string, double> at;
    const auto ns = [](std::chrono::steady_clock::time_point t) {
      return static_cast<double>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    at["spawn"] = ns(std::chrono::steady_clock::now());
    const bool ok = scratch.Run({"--startup-times", times});
    at["reaped"] = ns(std::chrono::steady_clock::now());
    nlohmann::json marks = nlohmann::json::parse(std::ifstream(times), nullptr, false);
    if (!ok || !marks.is_object()) {
      state.SkipWithError("the game did not run, or wrote no start-up times");
      break;
    }
    for (const auto& [moment, value] : marks.items())
      if (value.is_number()) at[moment] = value.get<double>();
    for (const auto& [name, from, to] : stages)
      if (at.count(from) && at.count(to)) ms[name].push_back((at[to] - at[from]) / 1e6);
  }
  for (const auto& [name, values] : ms) state.counters[name + "_ms"] = Median(values);
}
// The first runs fill the disk cache and the data folder; the median leaves them out.
BENCHMARK(StartInStages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(41);

}  // namespace

BENCHMARK_MAIN();
