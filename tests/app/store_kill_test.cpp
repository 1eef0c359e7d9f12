// The store under a crash at every single write: the game is killed (SIGKILL, by a preloaded
// shim) at its 1st, 2nd, ... write of the store, and after each kill the file must hold a state
// the trace reported whole: the state after a write of its own or after a batch's commit, never
// the middle of a level-up, a win or a saved layout. The runs are independent, so several go at
// once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/GameRun.h"

namespace {

using test_support::GameRun;
using Rows = std::map<std::string, nlohmann::json>;

// Every row of the store's file, as the trace writes values; empty when there is no file or no
// table yet (a kill before the first write landed).
Rows ReadStore(const std::filesystem::path& file) {
  Rows rows;
  if (!std::filesystem::exists(file)) return rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << file;
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      if (type == "int")
        rows[key] = sqlite3_column_int64(stmt, 2);
      else if (type == "float")
        rows[key] = sqlite3_column_double(stmt, 2);
      else
        rows[key] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

// The store's states the trace reports whole, in order: the empty store, then the state after
// each write outside a batch and after each batch's commit.
std::vector<Rows> WholeStates(const std::vector<nlohmann::json>& trace, const Rows& start = {}) {
  std::vector<Rows> states{start};
  Rows now = start;
  for (const nlohmann::json& line : trace) {
    if (line["ev"] == "pref") {
      now[line["key"].get<std::string>()] = line["value"];
      if (!line.contains("batch")) states.push_back(now);
    } else if (line["ev"] == "pref_commit") {
      states.push_back(now);
    }
  }
  return states;
}

// The player's progress (level and experience, absent as null) at the end of every frame of the
// trace: a level-up is one step of the game, and no frame ever ends halfway through one.
using Progress = std::pair<nlohmann::json, nlohmann::json>;
Progress ProgressOf(const Rows& rows) {
  auto get = [&](const char* key) { return rows.count(key) ? rows.at(key) : nlohmann::json(); };
  return {get("Playerlvl"), get("PlayerXp")};
}
std::vector<Progress> ProgressAtFrameEnds(const std::vector<nlohmann::json>& trace) {
  std::vector<Progress> ends{ProgressOf({})};
  Rows now;
  for (size_t i = 0; i < trace.size(); ++i) {
    if (trace[i]["ev"] == "pref") now[trace[i]["key"].get<std::string>()] = trace[i]["value"];
    if (i + 1 == trace.size() || trace[i + 1]["f"] != trace[i]["f"])
      ends.push_back(ProgressOf(now));
  }
  return ends;
}

long ReadCount(const std::filesystem::path& file) {
  return std::atol(GameRun::Read(file).c_str());
}

// Runs `args` once counting the writes, then once per write killed at it, several at a time.
// `prepare` fills a fresh run's data folder first. Returns, per kill, the store found after it.
struct KillRuns {
  long writes = 0;
  std::vector<Rows> found;  // found[k - 1]: after the kill at write k
  std::vector<nlohmann::json> trace;
};

KillRuns KillAtEveryWrite(const std::vector<std::string>& args, int seed,
                          const std::function<void(const GameRun&)>& prepare) {
  KillRuns result;
  {
    GameRun counted("kill-count");
    prepare(counted);
    counted.SetEnv("LD_PRELOAD", ARENA_KILL_AT_WRITE_SHIM);
    counted.SetEnv("ARENA_WRITE_COUNT", (counted / "writes").string());
    counted.SetEnv("ASAN_OPTIONS", "verify_asan_link_order=0");
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--trace", counted.tracePath().string()});
    EXPECT_EQ(counted.Run(all, seed), 0) << counted.err();
    result.writes = ReadCount(counted / "writes");
    result.trace = counted.Trace();
  }
  result.found.resize(static_cast<size_t>(std::max(result.writes, 0L)));
  std::atomic<long> next{1};
  auto worker = [&] {
    for (long k; (k = next++) <= result.writes;) {
      GameRun run("kill-" + std::to_string(k));
      prepare(run);
      run.SetEnv("LD_PRELOAD", ARENA_KILL_AT_WRITE_SHIM);
      run.SetEnv("ARENA_KILL_AT_WRITE", std::to_string(k));
      run.SetEnv("ASAN_OPTIONS", "verify_asan_link_order=0");
      EXPECT_EQ(run.Run(args, seed), -1) << "the run was not killed at write " << k;
      result.found[static_cast<size_t>(k - 1)] = ReadStore(run.dataDir() / "prefs.sqlite3");
    }
  };
  std::vector<std::thread> workers;
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  for (unsigned i = 0; i < n; ++i) workers.emplace_back(worker);
  for (auto& w : workers) w.join();
  return result;
}

int StateIndex(const std::vector<Rows>& states, const Rows& rows) {
  for (size_t i = states.size(); i-- > 0;)
    if (states[i] == rows) return static_cast<int>(i);
  return -1;
}

TEST(StoreKill, EveryWriteOfTwoLevelUpsLeavesAStateTheTraceReportedWhole) {
  // Seed 1's bot wins the first level at 103 s; its panel levels up twice at 106 s.
  const std::vector<std::string> args = {"--autoplay", "--seconds", "108"};
  KillRuns runs = KillAtEveryWrite(args, 1, [](const GameRun&) {});
  ASSERT_GT(runs.writes, 10);
  std::printf("killed at each of %ld writes\n", runs.writes);
  const std::vector<Rows> states = WholeStates(runs.trace);
  ASSERT_GE(states.back().count("Playerlvl"), 1u);
  ASSERT_GE(states.back().at("Playerlvl").get<int>(), 2) << "the run must reach two level-ups";
  int last = 0;
  for (size_t k = 0; k < runs.found.size(); ++k) {
    const int index = StateIndex(states, runs.found[k]);
    ASSERT_GE(index, 0) << "killed at write " << k + 1 << ", the store holds a state the trace "
                        << "never reported whole: " << nlohmann::json(runs.found[k]).dump();
    const std::vector<Progress> ends = ProgressAtFrameEnds(runs.trace);
    EXPECT_NE(std::find(ends.begin(), ends.end(), ProgressOf(runs.found[k])), ends.end())
        << "killed at write " << k + 1 << ", level and experience were never so at a frame's end: "
        << nlohmann::json(runs.found[k]).dump();
    // What was whole before a kill is still there after a later one.
    EXPECT_GE(index, last) << "killed at write " << k + 1;
    last = std::max(last, index);
  }
}

// A store another program changed (an index of its own) is set aside at start and its rows go into
// a fresh file. Killed at any write of that, the next start still finds every row.
TEST(StoreKill, SettingAForeignStoreAsideLosesNoRowAtAnyWrite) {
  const Rows progress = {{"Playerlvl", 3}, {"PlayerXp", 42.5}, {"star0", 2}, {"isConsentYes", 1}};
  auto prepare = [&](const GameRun& run) {
    std::filesystem::create_directories(run.dataDir());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((run.dataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    std::string sql =
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
        "NULL CHECK(type IN ('int','float','string')), value ANY) STRICT; "
        "CREATE INDEX other ON prefs(value);";
    for (const auto& [key, value] : progress)
      sql += "INSERT INTO prefs VALUES('" + key + "', '" +
             (value.is_number_float() ? "float" : "int") + "', " + value.dump() + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  KillRuns runs = KillAtEveryWrite({"--frames", "3"}, 3, prepare);
  ASSERT_GT(runs.writes, 3);
  std::printf("killed at each of %ld writes\n", runs.writes);
  for (size_t k = 0; k < runs.found.size(); ++k) {
    for (const auto& [key, value] : progress) {
      auto it = runs.found[k].find(key);
      ASSERT_TRUE(it != runs.found[k].end())
          << "killed at write " << k + 1 << ", the store lost '" << key << "'";
      EXPECT_EQ(it->second, value) << "killed at write " << k + 1 << ", key " << key;
    }
  }
}

}  // namespace
