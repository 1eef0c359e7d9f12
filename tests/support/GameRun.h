// Runs the game binary as the scenario tests need it: headless, on a temporary folder of the
// test's own that is removed when the run object goes (also when an assertion ends the test),
// arguments handed straight to the program with no shell in between, stderr kept for messages.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace test_support {

class GameRun {
 public:
  // The folder is named after `label`, the process and the running test, so parallel tests and
  // a rerun after a crash never share one.
  explicit GameRun(std::string_view label) {
    std::string name = "arena-" + std::string(label) + "-" + std::to_string(getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string("-") + info->name();
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~GameRun() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }
  std::filesystem::path dataDir() const { return dir_ / "data"; }
  std::filesystem::path tracePath() const { return dir_ / "trace.jsonl"; }

  // Writes a scenario document into the folder and returns its path.
  std::filesystem::path WriteScenario(const nlohmann::json& doc,
                                      std::string_view name = "scenario.json") const {
    const auto file = dir_ / name;
    std::ofstream(file) << doc.dump();
    return file;
  }

  // Runs the game with --headless --seed `seed` --data-dir <folder>/data and then `args`.
  // Returns the exit status, or -1 when the program did not exit normally.
  int Run(const std::vector<std::string>& args, int seed = 3) {
    std::vector<std::string> all = {ARENA_GAME_BINARY,    "--headless", "--seed",
                                    std::to_string(seed), "--data-dir", dataDir().string()};
    all.insert(all.end(), args.begin(), args.end());
    return RunExactly(all);
  }
  // Runs exactly this command line (argv[0] first), for tests of the command line itself. A
  // cross build runs it through the emulator (ARENA_GAME_EMULATOR, found on the PATH).
  int RunExactly(std::vector<std::string> argv) {
    if (*ARENA_GAME_EMULATOR) argv.insert(argv.begin(), ARENA_GAME_EMULATOR);
    std::vector<char*> raw;
    for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    const std::string errFile = (dir_ / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      err_ = "cannot start " + argv[0];
      return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    err_ = Read(dir_ / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Runs the game in a window (no --headless) with `args` after --seed and --data-dir, silent
  // (SDL's dummy audio driver). Under the sanitizers the child's leak check is off: Mesa
  // unloads its software driver before the check runs, so the caches it keeps show as an
  // unknown module no suppression can name. Every headless run still checks for leaks.
  int RunWindowed(const std::vector<std::string>& args, int seed = 3) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    const std::string saved = asan;
    asan += std::string(asan.empty() ? "" : ":") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    std::vector<std::string> all = {ARENA_GAME_BINARY, "--seed", std::to_string(seed)};
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
      all.insert(all.end(), {"--data-dir", dataDir().string()});
    all.insert(all.end(), args.begin(), args.end());
    const int status = RunExactly(all);
    if (saved.empty())
      unsetenv("ASAN_OPTIONS");
    else
      setenv("ASAN_OPTIONS", saved.c_str(), 1);
    return status;
  }
  // What the last run wrote to stderr.
  const std::string& err() const { return err_; }

  // The trace's lines (the default trace path unless another is given).
  std::vector<nlohmann::json> Trace() const { return Trace(tracePath()); }
  static std::vector<nlohmann::json> Trace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // The first trace line that has every key of `match` with its value, or null.
  static const nlohmann::json* First(const std::vector<nlohmann::json>& trace,
                                     const nlohmann::json& match) {
    for (const nlohmann::json& line : trace) {
      bool all = true;
      for (const auto& [k, v] : match.items()) all = all && line.contains(k) && line[k] == v;
      if (all) return &line;
    }
    return nullptr;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path dir_;
  std::string err_;
};

}  // namespace test_support
