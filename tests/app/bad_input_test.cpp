// Outside input that once crashed, hung or misled the game, run against the real binary: each
// case must stop at start with exit 2 and a line saying what is wrong, or be handled safely.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class BadInput : public ::testing::Test {
 protected:
  // Runs the game headless with `args`; stderr lands in err_.
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {ARENA_GAME_BINARY, "--headless"};
    if (std::find(args.begin(), args.end(), "--seed") == args.end())
      all.insert(all.end(), {"--seed", "5"});
    all.insert(all.end(), args.begin(), args.end());
    const int status = run_.RunExactly(all);
    err_ = run_.err();
    return status;
  }
  // `args` with --data-dir <folder>/data after them.
  std::vector<std::string> WithData(std::vector<std::string> args) const {
    args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
    return args;
  }
  static std::string Read(const fs::path& p) { return test_support::GameRun::Read(p); }
  // A copy of the built-in content with `file` rewritten by `edit`.
  fs::path ContentWith(const std::string& file, const std::function<void(std::string&)>& edit) {
    const fs::path content = dir_ / "content";
    fs::remove_all(content);
    fs::copy(ARENA_CONTENT_DIR, content, fs::copy_options::recursive);
    std::string text = Read(content / file);
    edit(text);
    std::ofstream(content / file, std::ios::trunc) << text;
    return content;
  }

  test_support::GameRun run_{"bad-input"};
  const fs::path& dir_ = run_.dir();
  std::string err_;
};

TEST_F(BadInput, CommandLineValuesThatNeverEndOrMisleadStopAtStart) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::string missing = (dir_ / "no-such-folder" / "state.json").string();
  const std::vector<Case> cases = {
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "18446744073709551616"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--frames", "1", "--memory-trace", "-1"}, "--memory-trace"},
      {{"--frames", "1", "--memory-trace", "inf"}, "--memory-trace"},
      {{"--dt", "nan", "--seconds", "1"}, "--dt"},
      {{"--dt", "nan", "--frames", "5"}, "--dt"},
      {{"--frames", "1", "--dump-state", missing}, "--dump-state"},
      {{"--frames", "1", "--data-dir", ""}, "--data-dir"},
      {{"--frames", "1", "--content", ""}, "--content"},
      {{"--frames", ""}, "--frames: must be a whole number"},
      {{"--frames", "1", "--seed", "-1"}, "--seed: must be a whole number"},
      {{"--frames", "1", "--seed", "18446744073709551616"}, "--seed: must be a whole number"},
      {{"--frames", "1", "--seed", "1e23"}, "--seed: must be a whole number"},
      {{"--frames", "1", "--dump-state", dir_.string()},
       "--dump-state: " + dir_.string() + " is a folder"},
      {{"--frames", "1", "--dump-state", "/dev/full"}, "--dump-state: cannot write /dev/full"},
      {{"--frames", "1", "--trace", "/dev/full"}, "--trace: cannot write /dev/full"},
      {{"--frames", "1", "--trace", dir_.string()}, "--trace"},
      // Read until memory ran out, or forever.
      {{"--scenario", "/dev/zero"}, "is not a regular file"},
      {{"--scenario", (dir_ / "fifo").string()}, "is not a regular file"},
      {{"--scenario", (dir_ / "big.json").string()}, "larger than the 16 MB"},
  };
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::resize_file((std::ofstream(dir_ / "big.json") << "[", dir_ / "big.json"), (16 << 20) + 1);
  for (const Case& c : cases) {
    const bool ownData = std::find(c.args.begin(), c.args.end(), "--data-dir") != c.args.end();
    const std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(Run(ownData ? c.args : WithData(c.args)), 2) << shown << "\n" << err_;
    EXPECT_NE(err_.find(c.says), std::string::npos) << shown << "\n" << err_;
  }
  EXPECT_FALSE(fs::exists(dir_ / "data")) << "nothing ran before the check";
  // The largest count is still a count.
  EXPECT_EQ(Run(WithData({"--frames", "18446744073709551615", "--seconds", "0.1"})), 0) << err_;
}

// A trace that stopped taking lines halfway (the disk filled up) failed silently and the run
// exited 0. Files are limited to 2 KB for the run, the limit's signal ignored so that the write
// fails as on a full disk.
TEST_F(BadInput, TraceThatCannotBeWrittenMidRunFailsTheRun) {
  const std::string trace = (dir_ / "trace.jsonl").string();
  const int status =
      run_.RunExactly({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"",
                       ARENA_GAME_BINARY, "--headless", "--seed", "5", "--seconds", "20",
                       "--autoplay", "--trace", trace, "--data-dir", (dir_ / "data").string()});
  EXPECT_EQ(status, 1) << run_.err();
  EXPECT_NE(run_.err().find("Trace: cannot write '" + trace + "'"), std::string::npos)
      << run_.err();
  EXPECT_LE(fs::file_size(trace), 2u * 1024);
}

// A number no double holds made the JSON library throw something the content check did not
// catch: the game aborted instead of naming the file.
TEST_F(BadInput, ContentNumberTooLargeForADoubleIsAContentProblem) {
  for (const std::string file :
       {"player_levels.json", "levels.json", "ads.json", "gameplay_world.json", "pools.json"}) {
    const fs::path content = ContentWith(file, [](std::string& text) {
      static const std::regex firstNumber(R"(([:\[]\s*)-?[0-9]+(\.[0-9]+)?)");
      text = std::regex_replace(text, firstNumber, "$011e400",
                                std::regex_constants::format_first_only);
    });
    ASSERT_NE(Read(content / file).find("1e400"), std::string::npos) << file;
    EXPECT_EQ(Run(WithData({"--frames", "1", "--content", content.string()})), 2) << file << "\n"
                                                                                  << err_;
    EXPECT_NE(err_.find(file), std::string::npos) << err_;
    EXPECT_EQ(err_.find("terminate"), std::string::npos) << err_;
  }
}

// Content that starts but cannot be played, or that names the wrong file: each stops at start
// with a line naming the real file.
TEST_F(BadInput, ContentThatCannotBePlayedStopsAtStartNamingItsFile) {
  struct Case {
    std::string file;
    std::function<void(json&)> edit;
    std::string says;
  };
  // `n` pools of 1,000 objects each.
  auto Pools = [](int n) {
    return [n](json& p) {
      json pools = json::array();
      for (int i = 0; i < n; ++i)
        pools.push_back({{"tag", "p" + std::to_string(i)},
                         {"template", p["pools"][0]["template"]},
                         {"size", 1000}});
      p["pools"] = pools;
    };
  };
  const std::vector<Case> cases = {
      // Everything fell below the world over and over.
      {"gameplay_world.json", [](json& w) { w["terrain"]["cellsX"] = w["terrain"]["cellsZ"] = 1; },
       "gameplay_world.json: /terrain: covers 2 x 2 m"},
      // 200 pools of 1,000 objects reached 706 MB.
      {"pools.json", Pools(200), "pools.json: /pools: holds 200 pools; at most 32"},
      {"pools.json", Pools(8),
       "pools.json: /pools: the pools hold 8000 objects in all; at most 4000"},
      // It said "must be a whole number from 6 to 0".
      {"arena.json", [](json& a) { a["spawnPoints"] = json::array(); },
       "arena.json: /spawnPoints: holds 0 usable points; at least 6 are needed"},
  };
  for (const Case& c : cases) {
    const fs::path content = ContentWith(c.file, [&](std::string& text) {
      json doc = json::parse(text);
      c.edit(doc);
      text = doc.dump();
    });
    EXPECT_EQ(Run(WithData({"--frames", "1", "--content", content.string()})), 2) << c.says;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
  }
  // An animation file that is a folder was reported as anim/*.json, or not at all.
  const fs::path content = ContentWith("anim/player.json", [](std::string&) {});
  fs::remove(content / "anim" / "player.json");
  fs::create_directory(content / "anim" / "player.json");
  EXPECT_EQ(Run(WithData({"--frames", "1", "--content", content.string()})), 2);
  EXPECT_NE(err_.find((content / "anim" / "player.json").string() + ": : cannot be read as a file"),
            std::string::npos)
      << err_;
}

// A key or pad button name the input map binds and no device reports started the game with the
// action dead and no word said.
TEST_F(BadInput, InputMapNamingNoKeyStopsAtStartWithItsPlace) {
  const fs::path content = ContentWith("input.json", [](std::string& text) {
    json doc = json::parse(text);
    doc["actions"]["jump"] = {"NoSuchKey", "Pad Nope"};
    text = doc.dump();
  });
  EXPECT_EQ(Run(WithData({"--frames", "1", "--content", content.string()})), 2) << err_;
  const std::string file = (content / "input.json").string();
  EXPECT_NE(err_.find(file + ": /actions/jump/0: unknown key \"NoSuchKey\""), std::string::npos)
      << err_;
  EXPECT_NE(err_.find(file + ": /actions/jump/1: unknown pad button \"Pad Nope\""),
            std::string::npos)
      << err_;
  EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite3")) << "the game stopped before it ran";
}

// Coordinates beyond a float became infinity and then a NaN player position, with exit 0.
TEST_F(BadInput, ScenarioCoordinatesBeyondReasonAreRefused) {
  const std::vector<json> steps = {
      {{"pointer", {{"id", 0}, {"phase", "down"}, {"x", 1e39}, {"y", 0.5}}}},
      {{"pointer", {{"id", 0}, {"phase", "move"}, {"x", 0.5}, {"y", -1e39}}}},
      {{"pointer", {{"id", 0}, {"phase", "move"}, {"x", 0.5}, {"y", 1e6}}}},
      {{"drag", {{"path", "MainMenu/Canvas"}, {"dx", 1e39}, {"dy", 0}}}},
      {{"drag", {{"path", "MainMenu/Canvas"}, {"dx", 0}, {"dy", -1e20}}}},
      {{"input", {{"look", {1e39, 0}}}}},
      // A hit beyond a float's health left the enemy's health infinite or NaN.
      {{"hit", {{"path", "Enemy"}, {"amount", 1e308}}}},
      {{"hit", {{"path", "Enemy"}, {"amount", -1e308}}}},
      {{"hit", {{"path", "Enemy"}, {"amount", 3.5e38}}}},
      // Operation arguments arrive as a float or an int: one neither holds is refused.
      {{"call", {{"path", "UI"}, {"op", "ButtonSize"}, {"args", {1e308}}}}},
      {{"call", {{"path", "UI"}, {"op", "ButtonSize"}, {"args", {4294967296LL}}}}},
  };
  for (const json& step : steps) {
    const fs::path file = dir_ / "scenario.json";
    std::ofstream(file, std::ios::trunc) << json{{"steps", {step}}}.dump();
    EXPECT_EQ(Run(WithData({"--scenario", file.string()})), 2) << step.dump() << err_;
    EXPECT_NE(err_.find("/steps/0/"), std::string::npos) << err_;
  }
}

// Without HOME and XDG_DATA_HOME the store went to a shared temporary folder, readable by all.
TEST_F(BadInput, NoHomeGivesAPrivateDataFolder) {
  const fs::path temp = dir_ / "tmp";
  fs::create_directories(temp);
  run_.SetEnv("HOME", std::nullopt);
  run_.SetEnv("XDG_DATA_HOME", std::nullopt);
  run_.SetEnv("TMPDIR", temp.string());
  ASSERT_EQ(Run({"--frames", "2"}), 0) << err_;
  const fs::path folder = temp / ("monster-arena-" + std::to_string(geteuid()));
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((folder / "prefs.sqlite3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A folder of that name that is a link to somewhere else is not used.
  fs::remove_all(folder);
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", folder);
  ASSERT_EQ(Run({"--frames", "2"}), 0) << err_;
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "prefs.sqlite3"));
  EXPECT_NE(err_.find("is not a private folder"), std::string::npos) << err_;
}

// A stored key is outside input: echoed raw, its escape bytes drove the terminal.
TEST_F(BadInput, ControlBytesInLogLinesAreEscaped) {
  fs::create_directories(dir_ / "data");
  {
    ASSERT_EQ(Run(WithData({"--frames", "1"})), 0) << err_;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "data" / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // A row whose tag and value disagree is skipped with a warning that quotes the key.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('\x1b[2J\x1b]0;owned\x07' || char(10) || "
                           "'[error] fake', 'int', 'text')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  ASSERT_EQ(Run(WithData({"--frames", "1"})), 0) << err_;
  EXPECT_NE(err_.find("\\x1b[2J\\x1b]0;owned\\x07\\x0a[error] fake"), std::string::npos) << err_;
  EXPECT_EQ(err_.find('\x1b'), std::string::npos);
  EXPECT_EQ(err_.find('\x07'), std::string::npos);
  EXPECT_EQ(err_.find("\n[error] fake"), std::string::npos) << "a key cannot forge a line";
}

TEST_F(BadInput, SigtermEndsARunWithoutALimit) {
  ASSERT_TRUE(run_.Start({ARENA_GAME_BINARY, "--headless", "--data-dir", (dir_ / "data").string()}))
      << run_.err();
  // Let it reach the frame loop (the store exists once it is open).
  for (int i = 0; i < 200 && !fs::exists(dir_ / "data" / "prefs.sqlite3"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(run_.Signal(SIGTERM));
  const int status = run_.Wait(std::chrono::seconds(10));
  ASSERT_NE(status, -2) << "the run ignored SIGTERM for 10 s";
  EXPECT_EQ(status, 0) << "a stop between frames is clean\n" << run_.err();
}

}  // namespace
