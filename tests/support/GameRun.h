// Runs the game binary as the scenario tests need it: headless, on a temporary folder of the
// test's own that is removed when the run object goes (also when an assertion ends the test),
// arguments handed straight to the program with no shell in between, stderr kept for messages.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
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
    // The game speaks the user's language: every run starts from the same one, English, unless
    // a test sets another.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) SetEnv(name, std::nullopt);
    SetEnv("LANG", "C.UTF-8");
  }
  ~GameRun() {
    Kill();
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
  int RunExactly(const std::vector<std::string>& argv) {
    if (!Start(argv)) return -1;
    return Finish(Reap(pid_));
  }

  // The same without waiting, for a test that signals the running game: Start, Signal, Wait.
  // A child still running when the run object goes is killed.
  bool Start(std::vector<std::string> argv) {
    if (*ARENA_GAME_EMULATOR) {
      // The emulator's own loader must not see the changes (LD_* would act on it): they go to
      // the emulated program through the emulator's options.
      std::vector<std::string> front = {ARENA_GAME_EMULATOR};
      for (const auto& [name, value] : env_) {
        front.push_back(value ? "-E" : "-U");
        front.push_back(value ? name + "=" + *value : name);
      }
      argv.insert(argv.begin(), front.begin(), front.end());
    }
    std::vector<char*> raw;
    for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    std::vector<std::string> envStrings = ChildEnvironment();
    std::vector<char*> envp;
    for (const auto& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string errFile = (dir_ / "err").string();
    const std::string outFile = (dir_ / "out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawnp(&pid_, raw[0], &actions, nullptr, raw.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid_ = 0;
      err_ = "cannot start " + argv[0];
      return false;
    }
    return true;
  }
  // Sends `signal` to the running game (to the emulator in a cross build, which hands it on).
  bool Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }
  // Waits up to `limit` for the running game to end and returns its exit status, -1 when it did
  // not exit normally, or -2 when it was still running (it is then killed).
  int Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) return Finish(status);
      if (done < 0 && errno != EINTR) return Finish(-1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
    return -2;
  }

  // Changes the game's environment for the runs that follow: `value` set, or the variable
  // removed when there is none.
  void SetEnv(const std::string& name, std::optional<std::string> value) {
    env_[name] = std::move(value);
  }

  // Runs the game in a window (no --headless) with `args` after --seed and --data-dir, silent
  // (SDL's dummy audio driver). Under the sanitizers the child's leak check is off: Mesa
  // unloads its software driver before the check runs, so the caches it keeps show as an
  // unknown module no suppression can name. Every headless run still checks for leaks.
  int RunWindowed(const std::vector<std::string>& args, int seed = 3) {
    const auto saved = env_;
    SetEnv("SDL_AUDIODRIVER", "dummy");
    const std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
    SetEnv("ASAN_OPTIONS", asan + (asan.empty() ? "" : ":") + "detect_leaks=0");
    std::vector<std::string> all = {ARENA_GAME_BINARY, "--seed", std::to_string(seed)};
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
      all.insert(all.end(), {"--data-dir", dataDir().string()});
    all.insert(all.end(), args.begin(), args.end());
    const int status = RunExactly(all);
    env_ = saved;
    return status;
  }
  // What the last run wrote to stderr and to stdout.
  const std::string& err() const { return err_; }
  std::string out() const { return Read(dir_ / "out"); }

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
  // The entry of the object at `path` in a `state` trace line's document, or null.
  static const nlohmann::json* ObjectIn(const nlohmann::json& state, std::string_view path) {
    for (const nlohmann::json& o : state["state"]["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  static int Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return -1;
    return status;
  }
  // Records how the child ended; `status` is a raw wait status, or -1 when it is unknown.
  int Finish(int status) {
    pid_ = 0;
    err_ = Read(dir_ / "err");
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Reap(pid_);
    pid_ = 0;
  }
  // This process's environment with the changes of SetEnv; in a cross build they go to the
  // emulator's options instead (see Start).
  std::vector<std::string> ChildEnvironment() const {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (*ARENA_GAME_EMULATOR || !env_.contains(name)) out.push_back(entry);
    }
    if (!*ARENA_GAME_EMULATOR)
      for (const auto& [name, value] : env_)
        if (value) out.push_back(name + "=" + *value);
    return out;
  }

  std::filesystem::path dir_;
  std::string err_;
  pid_t pid_ = 0;                                          // the running child, 0 when none
  std::map<std::string, std::optional<std::string>> env_;  // changes for the child
};

// Starts a private X server (Xvfb) for the GL and window tests, with one screen of `screen`
// ("WxHxDepth"), and returns its pid with its display number in `number`, or -1 when it could
// not start. It dies with the test process however that ends (a sanitizer abort, ctest's
// timeout kill): an Xvfb left behind would run forever. The GL tests skip under emulation, so
// this never goes through the cross build's emulator.
inline pid_t StartXvfb(const char* screen, std::string& number) {
  if (access("/usr/bin/Xvfb", X_OK) != 0) return -1;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // -displayfd picks a free display number and writes it back: no race between parallel
    // test processes over the same number.
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
          "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return -1;
  }
  number.clear();
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  return pid;
}

}  // namespace test_support
