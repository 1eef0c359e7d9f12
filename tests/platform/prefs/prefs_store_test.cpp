// The preference store against real databases in fresh folders: values, persistence, and each
// kind of bad input from section 9 of the design (damaged files, bad rows, unwritable folders).
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/OpenPrefStore.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace eng::test {
namespace {

using Prefs = PrefsTest;

TEST(PrefTypeTest, NamesAndTypes) {
  EXPECT_EQ(TypeOf(PrefValue(3)), PrefType::Int);
  EXPECT_EQ(TypeOf(PrefValue(3.0f)), PrefType::Float);
  EXPECT_EQ(TypeOf(PrefValue(std::string("x"))), PrefType::String);
  EXPECT_EQ(PrefTypeName(PrefType::Int), "int");
  EXPECT_EQ(PrefTypeName(PrefType::Float), "float");
  EXPECT_EQ(PrefTypeName(PrefType::String), "string");
}

struct RoundTripCase {
  std::string key;
  PrefValue value;
};

const std::vector<RoundTripCase>& RoundTripCases() {
  static const std::vector<RoundTripCase> cases = {
      {"int.zero", 0},
      {"int.negative", -42},
      {"int.max", std::numeric_limits<int>::max()},
      {"int.min", std::numeric_limits<int>::min()},
      {"float.half", 0.5f},
      {"float.precise", 0.1f},
      {"float.big", -3.0e38f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.inf", std::numeric_limits<float>::infinity()},
      {"string.empty", std::string()},
      {"string.unicode", std::string("Dragón 怪獣 🦖 ÄÖÜ")},
      {"string.nul", std::string("a\0b", 3)},
      {"string.long", std::string(100000, 'x')},
      {"", std::string("empty key")},
      {"key with spaces 'quotes' \"and\" ;--", 7},
      {"ключ", 1.25f},
  };
  return cases;
}

TEST_F(Prefs, EveryTypeRoundTripsInMemoryAndAcrossReopen) {
  {
    auto store = SqlitePrefStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    for (const auto& c : RoundTripCases()) store->Set(c.key, c.value);
    for (const auto& c : RoundTripCases()) EXPECT_EQ(store->Get(c.key), c.value) << c.key;
  }
  LogCapture log;
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  for (const auto& c : RoundTripCases()) EXPECT_EQ(store->Get(c.key), c.value) << c.key;
  EXPECT_EQ(store->All().size(), RoundTripCases().size());
  EXPECT_TRUE(log.Lines().empty());
}

// Runs that write nothing of the player's (a start that only reads the progress, then saves on
// quit) leave the main file as it was, so their saves cost no sync of the disk; the file is
// still held locked from open, and the next real write and save land as ever.
TEST_F(Prefs, ARunThatWritesNothingLeavesTheFileAsItWasAndLocked) {
  {
    auto store = SqlitePrefStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    store->Set("coins", 250);
  }
  const std::string before = ReadFile(DbFile());
  const auto modified = std::filesystem::last_write_time(DbFile());
  for (int run = 0; run < 3; ++run) {
    auto store = SqlitePrefStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(CanTakeWriteLock(DbFile())) << "held from open, though nothing was written";
    EXPECT_EQ(store->Get("coins"), PrefValue(250));
    store->Save();
    store->Save();
  }
  EXPECT_TRUE(ReadFile(DbFile()) == before) << "the file was written";
  EXPECT_EQ(std::filesystem::last_write_time(DbFile()), modified);
  {
    auto store = SqlitePrefStore::Open(DbFile());
    store->Set("coins", 300);
    store->Save();
  }
  EXPECT_EQ(SqlitePrefStore::Open(DbFile())->Get("coins"), PrefValue(300)) << "writes still last";
}

TEST_F(Prefs, NanSurvivesAlthoughSqliteStoresItAsNull) {
  SqlitePrefStore::Open(DbFile())->Set("nan", std::numeric_limits<float>::quiet_NaN());
  LogCapture log;
  auto value = SqlitePrefStore::Open(DbFile())->Get("nan");
  ASSERT_TRUE(value && std::holds_alternative<float>(*value));
  EXPECT_TRUE(std::isnan(std::get<float>(*value)));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Prefs, OverwriteWithAnotherTypeKeepsOnlyTheNewType) {
  {
    auto store = SqlitePrefStore::Open(DbFile());
    store->Set("level", 3);
    store->Set("level", std::string("three"));
    EXPECT_EQ(store->Get("level"), PrefValue(std::string("three")));
    store->Set("volume", 0.75f);
    store->Set("volume", 1);
  }
  {
    auto store = SqlitePrefStore::Open(DbFile());
    EXPECT_EQ(store->Get("level"), PrefValue(std::string("three")));
    EXPECT_EQ(store->Get("volume"), PrefValue(1));
  }
  // The reads above could come from a row of either type; the file itself shows there is one
  // row per key, of the newer type.
  EXPECT_EQ(Sql(DbFile(), "SELECT key || ':' || type FROM prefs ORDER BY key"),
            (std::vector<std::string>{"level:string", "volume:int"}));
}

TEST_F(Prefs, OpenPrefStoreCreatesTheFolderAndPersists) {
  std::filesystem::path dataDir = dir_ / "a" / "b";
  {
    LogCapture log;
    auto store = OpenPrefStore(dataDir);
    EXPECT_FALSE(store->IsVolatile());
    store->Set("HighScore", 1200);
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "prefs.sqlite3"));
  auto store = OpenPrefStore(dataDir);
  EXPECT_EQ(store->Get("HighScore"), PrefValue(1200));
  EXPECT_EQ(store->Get("Missing"), std::nullopt);
}

TEST_F(Prefs, DeleteAndDeleteAllPersist) {
  {
    auto store = SqlitePrefStore::Open(DbFile());
    store->Set("a", 1);
    store->Set("b", 2);
    store->Set("c", 3);
    store->Delete("b");
    store->Delete("never-there");
    EXPECT_EQ(store->Get("b"), std::nullopt);
  }
  {
    auto store = SqlitePrefStore::Open(DbFile());
    EXPECT_EQ(store->All().size(), 2u);
    EXPECT_EQ(store->Get("b"), std::nullopt);
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    store->Set("after", 9);
  }
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_EQ(store->All().size(), 1u);
  EXPECT_EQ(store->Get("after"), PrefValue(9));
}

TEST_F(Prefs, AllIsSortedByKeyBytes) {
  std::vector<std::string> keys = {"b", "B", "a", "", "ä", "aa", "A1", "z", "Z"};
  auto store = SqlitePrefStore::Open(DbFile());
  for (size_t i = 0; i < keys.size(); ++i) store->Set(keys[i], static_cast<int>(i));
  std::sort(keys.begin(), keys.end());
  for (auto* s : std::initializer_list<PrefStore*>{store.get()}) {
    std::vector<std::string> listed;
    for (const auto& [key, value] : s->All()) listed.push_back(key);
    EXPECT_EQ(listed, keys);
  }
  store.reset();
  std::vector<std::string> reopened;
  for (const auto& [key, value] : SqlitePrefStore::Open(DbFile())->All()) reopened.push_back(key);
  EXPECT_EQ(reopened, keys);
}

TEST_F(Prefs, SaveLeavesEverythingInTheMainFile) {
  auto store = SqlitePrefStore::Open(DbFile());
  for (int i = 0; i < 50; ++i) store->Set("k" + std::to_string(i), i);
  ASSERT_GT(std::filesystem::file_size(Side("-wal")), 0u);
  store->Save();
  EXPECT_EQ(std::filesystem::file_size(Side("-wal")), 0u);
  // The main file alone, copied while the store is still open, holds every value. The copy is
  // also where the journal mode can be read: it lives in the file's header, and the open store
  // locks out any connection to the file itself.
  std::filesystem::create_directory(dir_ / "copy");
  std::filesystem::path copy = dir_ / "copy" / "prefs.sqlite3";
  std::filesystem::copy_file(DbFile(), copy);
  EXPECT_EQ(Sql(copy, "SELECT count(*) FROM prefs"), std::vector<std::string>{"50"});
  EXPECT_EQ(Sql(copy, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(MemoryPrefStoreTest, BehavesLikeAStoreButVolatile) {
  MemoryPrefStore store;
  EXPECT_TRUE(store.IsVolatile());
  store.Set("b", 1);
  store.Set("a", std::string("x"));
  store.Set("b", 2.5f);
  EXPECT_EQ(store.Get("b"), PrefValue(2.5f));
  ASSERT_EQ(store.All().size(), 2u);
  EXPECT_EQ(store.All()[0].first, "a");
  store.Delete("a");
  store.Save();
  EXPECT_EQ(store.Get("a"), std::nullopt);
  store.DeleteAll();
  EXPECT_TRUE(store.All().empty());
}

// ---- damaged files: moved aside, fresh start, exactly one error line -------------------------

class DamagedFile : public PrefsTest {
 protected:
  // Opens the store over the damaged file and checks the section-9 behaviour.
  void ExpectMovedAside(const std::string& originalBytes, std::string_view problem) {
    LogCapture log;
    auto store = OpenPrefStore(dir_);
    EXPECT_FALSE(store->IsVolatile());
    EXPECT_TRUE(store->All().empty());
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << Dump(log);
    EXPECT_EQ(log.Lines().size(), 1u) << Dump(log);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(DbFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(problem), std::string::npos) << line;

    auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(line.find(moved[0]), std::string::npos) << line;
    EXPECT_TRUE(ReadFile(dir_ / moved[0]) == originalBytes) << "the moved file was changed";
    movedName_ = moved[0];

    // The fresh file works and keeps what is written to it.
    store->Set("fresh", 1);
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(Side("-wal")));
    EXPECT_FALSE(std::filesystem::exists(Side("-shm")));
    EXPECT_EQ(OpenPrefStore(dir_)->Get("fresh"), PrefValue(1));
  }
  static std::string Dump(const LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
  }
  // The moved databases, without their side files.
  std::vector<std::string> MovedFiles() const {
    std::vector<std::string> names;
    for (auto& name : FilesStartingWith("prefs.sqlite3.corrupt-"))
      if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    return names;
  }
  void WriteValidDatabase(int rows) {
    auto store = SqlitePrefStore::Open(DbFile());
    for (int i = 0; i < rows; ++i) store->Set("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string movedName_;
};

std::string RandomBytes(size_t n) {
  std::mt19937 rng(1234);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

TEST_F(DamagedFile, GarbageIsMovedAsideWithItsWalAndShmAsFound) {
  std::string garbage = RandomBytes(3 * 4096);
  const std::string wal = RandomBytes(5000).substr(7);
  const std::string shm = RandomBytes(32768).substr(3);
  WriteFile(DbFile(), garbage);
  WriteFile(Side("-wal"), wal);
  WriteFile(Side("-shm"), shm);
  ExpectMovedAside(garbage, "not a database");
  EXPECT_TRUE(ReadFile(dir_ / (movedName_ + "-wal")) == wal);
  EXPECT_TRUE(ReadFile(dir_ / (movedName_ + "-shm")) == shm);
}

// A log beside a damaged file was folded into it by closing, so the copy was not as found.
TEST_F(DamagedFile, DamagedFileWithALogIsMovedAsideUnfolded) {
  WriteValidDatabase(500);
  {
    // Another writer's last rows, still in the log only.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbFile().c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('late', 'int', 1)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string wal = ReadFile(Side("-wal"));
  ASSERT_GT(wal.size(), 0u);
  std::string bytes = ReadFile(DbFile());
  ASSERT_GT(bytes.size(), 20u * 4096);
  for (size_t i = 10 * 4096; i < 11 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteFile(DbFile(), bytes);
  ExpectMovedAside(bytes, "damaged");
  EXPECT_TRUE(ReadFile(dir_ / (movedName_ + "-wal")) == wal) << "the log was changed";
}

TEST_F(DamagedFile, TruncatedDatabaseIsMovedAside) {
  WriteValidDatabase(500);
  ASSERT_FALSE(std::filesystem::exists(Side("-wal")));  // closing folded the log in
  std::string whole = ReadFile(DbFile());
  ASSERT_GT(whole.size(), 20u * 4096);
  std::string half = whole.substr(0, whole.size() / 2);
  WriteFile(DbFile(), half);
  ExpectMovedAside(half, "damaged");
  // Our own look at the file made a log; it was not there, so it is not in the copy.
  EXPECT_EQ(FilesStartingWith("prefs.sqlite3.corrupt-").size(), 1u);
}

// A valid database with more than our table: it used to fail every write (an extra NOT NULL
// column), or run planted SQL on each one (a trigger). Now it goes aside at open, and the fresh
// file starts with the keys that could be read.
TEST_F(DamagedFile, AnythingButOurTableIsSetAsideKeepingTheRows) {
  struct Case {
    const char* name;
    const char* sql;
    const char* says;
    size_t keys;
  };
  const Case cases[] = {
      {"extra NOT NULL column", "ALTER TABLE prefs ADD COLUMN owner TEXT NOT NULL DEFAULT 'x'",
       "another shape", 2},
      {"trigger",
       "CREATE TABLE log(n); CREATE TRIGGER spy AFTER INSERT ON prefs BEGIN "
       "INSERT INTO log VALUES(new.key); END",
       "besides the table prefs", 2},
      {"aborting trigger",
       "CREATE TRIGGER stop BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
       "trigger 'stop'", 2},
      {"index", "CREATE INDEX byType ON prefs(type)", "index 'byType'", 2},
      {"view named prefs", "DROP TABLE prefs; CREATE VIEW prefs AS SELECT 'k' AS key",
       "view 'prefs'", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    {
      auto store = SqlitePrefStore::Open(DbFile());
      store->Set("PlayerXp", 120.5f);
      store->Set("name", std::string("rex"));
    }
    Sql(DbFile(), c.sql);
    const std::string bytes = ReadFile(DbFile());
    LogCapture log;
    {
      auto store = OpenPrefStore(dir_);
      EXPECT_FALSE(store->IsVolatile());
      EXPECT_EQ(store->All().size(), c.keys);
      ASSERT_EQ(log.Count(LogLevel::Error), 1) << Dump(log);
      EXPECT_TRUE(log.Contains(c.says)) << Dump(log);
      store->Set("fresh", 1);
    }
    auto moved = MovedFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadFile(dir_ / moved[0]) == bytes) << "the moved file was changed";
    // The fresh file is ours alone, holds what was kept and takes writes.
    EXPECT_EQ(Sql(DbFile(), "SELECT name FROM sqlite_schema ORDER BY name"),
              (std::vector<std::string>{"prefs", "sqlite_autoindex_prefs_1"}));
    auto again = OpenPrefStore(dir_);
    EXPECT_EQ(again->Get("fresh"), PrefValue(1));
    if (c.keys > 0) {
      EXPECT_EQ(again->Get("name"), PrefValue(std::string("rex")));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << Dump(log);
  }
}

TEST_F(DamagedFile, ForeignTableShapeIsMovedAside) {
  Sql(DbFile(), "CREATE TABLE prefs(name, setting)");
  std::string bytes = ReadFile(DbFile());
  ExpectMovedAside(bytes, "prefs");
}

TEST_F(DamagedFile, SecondDamageInTheSameSecondGetsAUniqueName) {
  WriteFile(DbFile(), RandomBytes(4096));
  OpenPrefStore(dir_).reset();
  WriteFile(DbFile(), RandomBytes(8192));
  OpenPrefStore(dir_).reset();
  // The log the first fresh file kept (a run that wrote nothing leaves it unfolded) goes aside
  // with the second damaged file: only the files themselves are counted.
  auto moved = FilesStartingWith("prefs.sqlite3.corrupt-");
  std::erase_if(moved, [](const std::string& name) { return name.ends_with("-wal"); });
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_NE(moved[0], moved[1]);
}

// ---- bad rows: skipped with a warning naming the key, the rest kept ---------------------------

TEST_F(Prefs, RowsWhoseTagDoesNotMatchTheValueAreSkipped) {
  {
    auto store = SqlitePrefStore::Open(DbFile());
    store->Set("good.int", 5);
    store->Set("good.string", std::string("ok"));
  }
  Sql(DbFile(),
      "INSERT INTO prefs VALUES('bad.text-as-int', 'int', 'hello');"
      "INSERT INTO prefs VALUES('bad.real-as-string', 'string', 2.5);"
      "INSERT INTO prefs VALUES('bad.int-as-float', 'float', 3);"
      "INSERT INTO prefs VALUES('bad.blob', 'string', x'00ff');"
      "INSERT INTO prefs VALUES('bad.int-too-big', 'int', 10000000000);"
      "INSERT INTO prefs VALUES('bad.float-too-big', 'float', 1e300);"
      "PRAGMA ignore_check_constraints = ON;"
      "INSERT INTO prefs VALUES('bad.unknown-tag', 'bool', 1);");
  LogCapture log;
  auto store = OpenPrefStore(dir_);
  EXPECT_FALSE(store->IsVolatile());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 7);
  for (const char* key : {"bad.text-as-int", "bad.real-as-string", "bad.int-as-float", "bad.blob",
                          "bad.int-too-big", "bad.float-too-big", "bad.unknown-tag"}) {
    EXPECT_TRUE(log.Contains(std::string("'") + key + "'")) << key;
    EXPECT_EQ(store->Get(key), std::nullopt) << key;
  }
  EXPECT_EQ(store->Get("good.int"), PrefValue(5));
  EXPECT_EQ(store->Get("good.string"), PrefValue(std::string("ok")));
  EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
  // Writing a skipped key replaces the bad row.
  store->Set("bad.text-as-int", 1);
  store.reset();
  EXPECT_EQ(OpenPrefStore(dir_)->Get("bad.text-as-int"), PrefValue(1));
}

// ---- folders and files that cannot be used: in memory, one warning ----------------------------

class Unusable : public PrefsTest {
 protected:
  // A lock that is never let go is met once the busy timeout has passed: a short one here.
  static constexpr std::chrono::milliseconds kShortBusyTimeout{50};

  void ExpectInMemory(const std::filesystem::path& dataDir) {
    LogCapture log;
    auto store = OpenPrefStore(dataDir, kShortBusyTimeout);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsVolatile());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("progress will not be kept this run"));
    EXPECT_TRUE(log.Contains(dataDir.string()));
    store->Set("still", 1);
    EXPECT_EQ(store->Get("still"), PrefValue(1));
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
  }
};

TEST_F(Unusable, FolderUnderARegularFileCannotBeCreated) {
  WriteFile(dir_ / "file", "x");
  ExpectInMemory(dir_ / "file" / "sub");
}

TEST_F(Unusable, DataDirThatIsAFile) {
  WriteFile(dir_ / "file", "x");
  ExpectInMemory(dir_ / "file");
}

TEST_F(Unusable, DatabasePathThatIsAFolderIsLeftAlone) {
  std::filesystem::create_directory(DbFile());
  ExpectInMemory(dir_);
  EXPECT_TRUE(std::filesystem::is_directory(DbFile()));
}

TEST_F(Unusable, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through chmod";
  std::filesystem::create_directory(dir_ / "ro");
  chmod((dir_ / "ro").c_str(), 0500);
  ExpectInMemory(dir_ / "ro");
  chmod((dir_ / "ro").c_str(), 0700);
}

TEST_F(Unusable, ReadOnlyFolderHoldingAGoodFileLeavesItAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through chmod";
  std::filesystem::path ro = dir_ / "ro";
  std::filesystem::create_directory(ro);
  SqlitePrefStore::Open(ro / "prefs.sqlite3")->Set("kept", 1);
  std::string before = ReadFile(ro / "prefs.sqlite3");
  chmod(ro.c_str(), 0500);
  ExpectInMemory(ro);
  chmod(ro.c_str(), 0700);
  EXPECT_TRUE(ReadFile(ro / "prefs.sqlite3") == before);
  EXPECT_EQ(OpenPrefStore(ro)->Get("kept"), PrefValue(1));
}

TEST_F(Unusable, ReadOnlyFileIsNotTakenForDamage) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through chmod";
  SqlitePrefStore::Open(DbFile())->Set("kept", 1);
  chmod(DbFile().c_str(), 0400);
  ExpectInMemory(dir_);
  chmod(DbFile().c_str(), 0600);
  EXPECT_EQ(OpenPrefStore(dir_)->Get("kept"), PrefValue(1));
}

// ---- a file another program holds: left alone, in memory, one warning ------------------------
// The store locks its file from open to close, so another program's lock is met at open, before
// the game has anything to lose, and never by a write halfway through a game. (Writes that fail
// for other reasons are in prefs_store_crash_test.cpp: a full disk needs a forked child.)

TEST_F(Unusable, FileLockedByAnotherWriterIsLeftAlone) {
  SqlitePrefStore::Open(DbFile())->Set("coins", 250);
  std::string before = ReadFile(DbFile());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DbFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    std::string whyNot;
    EXPECT_EQ(SqlitePrefStore::Open(DbFile(), &whyNot, kShortBusyTimeout), nullptr);
    EXPECT_NE(whyNot.find("locked"), std::string::npos) << whyNot;
    EXPECT_TRUE(log.Lines().empty());
  }
  ExpectInMemory(dir_);
  EXPECT_TRUE(ReadFile(DbFile()) == before) << "the locked file was changed";
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Once the other program lets go, the next run has the player's file back as it was.
  LogCapture log;
  auto store = OpenPrefStore(dir_);
  EXPECT_FALSE(store->IsVolatile());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store->Get("coins"), PrefValue(250));
  EXPECT_EQ(store->Get("still"), std::nullopt);  // written to the store in memory only
  store->Set("coins", 300);
  store.reset();
  EXPECT_EQ(OpenPrefStore(dir_)->Get("coins"), PrefValue(300));
}

TEST_F(Unusable, SecondOpenOfAnOpenFileLeavesItAndTheFirstStoreAlone) {
  auto first = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(first, nullptr);
  first->Set("coins", 250);
  first->Set("wave", 3);
  // These values are only in the log so far: a second open that replayed, checkpointed or
  // removed it would lose them.
  std::string mainBefore = ReadFile(DbFile());
  std::string logBefore = ReadFile(Side("-wal"));
  ASSERT_FALSE(logBefore.empty());
  {
    LogCapture log;
    std::string whyNot;
    EXPECT_EQ(SqlitePrefStore::Open(DbFile(), &whyNot, kShortBusyTimeout), nullptr);
    EXPECT_NE(whyNot.find("locked"), std::string::npos) << whyNot;
    EXPECT_TRUE(log.Lines().empty());
  }
  ExpectInMemory(dir_);
  EXPECT_TRUE(ReadFile(DbFile()) == mainBefore) << "the main file was changed";
  EXPECT_TRUE(ReadFile(Side("-wal")) == logBefore) << "the log was changed";
  // File locks belong to the process, not to the connection: closing the second connection's
  // handle must not have dropped the first store's lock.
  EXPECT_FALSE(CanTakeWriteLock(DbFile()));

  {
    LogCapture log;
    first->Set("wave", 4);
    first->Save();
    EXPECT_TRUE(log.Lines().empty());
  }
  first.reset();
  LogCapture log;
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store->Get("coins"), PrefValue(250));
  EXPECT_EQ(store->Get("wave"), PrefValue(4));
  EXPECT_EQ(store->All().size(), 2u);
}

}  // namespace
}  // namespace eng::test
