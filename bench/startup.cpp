// Process start to exit for `monster-arena --headless --frames 1`: content checks, opening the
// store, building the first scene, one frame and a clean shutdown.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace {

void StartOneFrameQuit(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("arena-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string data = dir.string();
  const char* argv[] = {ARENA_GAME_BINARY, "--headless", "--frames", "1", "--seed", "1",
                        "--data-dir",      data.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, ARENA_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
      state.SkipWithError("cannot start the game binary");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not exit with status 0");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(dir);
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

}  // namespace

BENCHMARK_MAIN();
