// The preference store's promises under a killed process, a full disk and a second copy of the
// game, each run in a forked child so that the kill, the file-size limit or the other copy's lock
// is a separate process's. The child makes no gtest calls and leaves with _exit; it reports
// through a pipe or its exit code.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/prefs/OpenPrefStore.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace eng::test {
namespace {

using PrefsCrash = PrefsTest;

// Runs `body` in a forked child and returns its exit code, or -1 when the child did not exit.
int ExitCodeOfChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    Log::SetStderrEnabled(false);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// While it lives no file write may reach past `bytes`, which fails writes as a full disk would.
// The limit holds for the whole process, hence for forked children only. SIGXFSZ is ignored so
// that such a write fails with EFBIG instead of killing the child.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

bool ReadInt(int fd, int& value) {
  char* out = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = read(fd, out + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

// Child: writes <prefix>0, <prefix>1, ... with values 0, 1, ... and acknowledges each index on
// `fd` once Set has returned, until it is killed.
[[noreturn]] void WriteForever(const std::filesystem::path& file, const std::string& prefix,
                               int fd) {
  auto store = SqlitePrefStore::Open(file);
  if (!store) _exit(2);
  for (int i = 0; i < 100000000; ++i) {
    store->Set(prefix + std::to_string(i), i);
    if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
  }
  _exit(4);
}

TEST_F(PrefsCrash, EveryAcknowledgedWriteSurvivesSigkill) {
  const int killAfter[] = {200, 1, 1000};
  std::vector<int> lastAcked;
  for (int round = 0; round < 3; ++round) {
    std::string prefix = "r" + std::to_string(round) + ".k";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteForever(DbFile(), prefix, fds[1]);
    }
    close(fds[1]);
    int acked = -1;
    for (int seen = 0; seen < killAfter[round]; ++seen) {
      int index;
      ASSERT_TRUE(ReadInt(fds[0], index)) << "child stopped early";
      ASSERT_EQ(index, acked + 1);
      acked = index;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Acknowledgements already in the pipe count too: those writes had returned.
    for (int index; ReadInt(fds[0], index);) acked = index;
    close(fds[0]);
    lastAcked.push_back(acked);

    EXPECT_EQ(Sql(DbFile(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    LogCapture log;
    auto store = SqlitePrefStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    for (int r = 0; r <= round; ++r) {
      std::string p = "r" + std::to_string(r) + ".k";
      for (int i = 0; i <= lastAcked[r]; ++i) {
        ASSERT_EQ(store->Get(p + std::to_string(i)), PrefValue(i)) << p << i;
      }
      // At most the one write in flight at the kill may have landed beyond the last ack.
      EXPECT_EQ(store->Get(p + std::to_string(lastAcked[r] + 2)), std::nullopt);
    }
  }
}

// Exit codes for the children below; 0 means every check held.
enum ChildStep {
  kOpened = 10,
  kBigWriteDidNotFail,
  kBigValueLost,
  kSmallWriteFailed,
  kWriteDidNotFail,
  kValueLost,
  kDeletedKeyCameBack,
  kSaveFailed,
  kCloseFailed,
};

int FillTheDisk(const std::filesystem::path& file) {
  auto store = SqlitePrefStore::Open(file);
  if (!store) return kOpened;
  store->Set("before", 1);
  const std::string big(1024 * 1024, 'x');
  {
    FileSizeLimit full(256 * 1024);
    {
      LogCapture log;
      store->Set("big", big);
      if (log.Count(LogLevel::Error) != 1) return kBigWriteDidNotFail;
    }
    if (store->Get("big") != PrefValue(big)) return kBigValueLost;
    LogCapture log;
    store->Set("small", 2);
    if (log.Count(LogLevel::Error) != 0) return kSmallWriteFailed;
  }
  // Space again: Save writes what failed.
  LogCapture log;
  store->Save();
  if (!log.Lines().empty()) return kSaveFailed;
  // Leaves without closing the store, so that only what Save wrote can reach the parent.
  _exit(0);
}

TEST_F(PrefsCrash, FullDiskKeepsTheValueAndSaveWritesItLater) {
  ASSERT_EQ(ExitCodeOfChild([&] { return FillTheDisk(DbFile()); }), 0);

  // Checked before a store opens the file and locks every other connection out.
  EXPECT_EQ(Sql(DbFile(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  LogCapture log;
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store->Get("before"), PrefValue(1));
  EXPECT_EQ(store->Get("small"), PrefValue(2));
  EXPECT_EQ(store->Get("big"), PrefValue(std::string(1024 * 1024, 'x')));
}

// A disk with no room at all fails every write, deletes included, whatever its size.
TEST_F(PrefsCrash, WriteAndDeleteThatFailAreKeptAndSavedLater) {
  int code = ExitCodeOfChild([&]() -> int {
    auto store = SqlitePrefStore::Open(DbFile());
    if (!store) return kOpened;
    store->Set("gone", 1);
    {
      FileSizeLimit full(0);
      LogCapture log;
      store->Set("coins", 250);
      store->Delete("gone");
      if (log.Count(LogLevel::Error) != 2 || !log.Contains("'coins'") || !log.Contains("'gone'")) {
        return kWriteDidNotFail;
      }
      if (store->Get("coins") != PrefValue(250)) return kValueLost;
      if (store->Get("gone") != std::nullopt) return kDeletedKeyCameBack;
    }
    LogCapture log;
    store->Save();
    if (!log.Lines().empty()) return kSaveFailed;
    // Leaves without closing the store, so that only what Save wrote can reach the parent.
    _exit(0);
  });
  ASSERT_EQ(code, 0);
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Get("coins"), PrefValue(250));
  EXPECT_EQ(store->Get("gone"), std::nullopt);
}

TEST_F(PrefsCrash, WriteThatFailedIsTriedAgainWhenTheStoreCloses) {
  int code = ExitCodeOfChild([&]() -> int {
    auto store = SqlitePrefStore::Open(DbFile());
    if (!store) return kOpened;
    {
      FileSizeLimit full(0);
      LogCapture log;
      store->Set("wave", 12);
      if (log.Count(LogLevel::Error) != 1) return kWriteDidNotFail;
    }
    LogCapture log;
    store.reset();
    if (!log.Lines().empty()) return kCloseFailed;
    return 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(SqlitePrefStore::Open(DbFile())->Get("wave"), PrefValue(12));
}

// A batch whose commit failed (the disk was full) is held whole, and the next write takes it
// along in one transaction: a later write never lands without the batch before it.
TEST_F(PrefsCrash, BatchThatFailedLandsWholeWithTheNextWrite) {
  int code = ExitCodeOfChild([&]() -> int {
    auto store = SqlitePrefStore::Open(DbFile());
    if (!store) return kOpened;
    store->Set("PlayerXp", 89.0f);
    {
      FileSizeLimit full(0);
      LogCapture log;
      store->BeginBatch();
      store->Set("PlayerXp", 24.0f);
      store->Set("Playerlvl", 2);
      store->CommitBatch();
      if (log.Count(LogLevel::Error) == 0) return kWriteDidNotFail;
      store->Set("PlayerXp", 32.0f);  // a kill's experience, while the level-up is held
      if (store->Get("Playerlvl") != PrefValue(2)) return kValueLost;
    }
    LogCapture log;
    store->Set("coins", 1);
    if (!log.Lines().empty()) return kSaveFailed;
    _exit(0);  // without closing: only what the writes landed reaches the parent
  });
  ASSERT_EQ(code, 0);
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Get("PlayerXp"), PrefValue(32.0f));
  EXPECT_EQ(store->Get("Playerlvl"), PrefValue(2));
  EXPECT_EQ(store->Get("coins"), PrefValue(1));
}

// Child: the copy of the game that started first. Opens the store, writes, says so on `ready`,
// and keeps playing until `quit` is closed.
[[noreturn]] void PlayUntilTold(const std::filesystem::path& file, int ready, int quit) {
  Log::SetStderrEnabled(false);
  auto store = SqlitePrefStore::Open(file);
  if (!store) _exit(kOpened);
  store->Set("coins", 250);
  int one = 1;
  if (write(ready, &one, sizeof one) != sizeof one) _exit(kOpened);
  for (char byte; read(quit, &byte, 1) > 0;) {
  }
  // Still the file's only writer, although a second copy tried to open it meanwhile.
  LogCapture log;
  store->Set("wave", 5);
  store.reset();
  _exit(log.Lines().empty() ? 0 : kCloseFailed);
}

TEST_F(PrefsCrash, SecondCopyOfTheGameRunsInMemoryAndLeavesTheFileAlone) {
  SqlitePrefStore::Open(DbFile())->Set("Playerlvl", 4);  // a run before both
  int ready[2];
  int quit[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(quit), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    close(quit[1]);
    PlayUntilTold(DbFile(), ready[1], quit[0]);
  }
  close(ready[1]);
  close(quit[0]);
  int ack = 0;
  bool firstIsPlaying = ReadInt(ready[0], ack);
  close(ready[0]);
  // No ASSERT until the child is told to quit: it would wait for that forever.
  if (firstIsPlaying) {
    std::string mainBefore = ReadFile(DbFile());
    std::string logBefore = ReadFile(Side("-wal"));
    LogCapture log;
    auto second = OpenPrefStore(dir_);
    EXPECT_TRUE(second->IsVolatile());
    // The player's progress as the file last held it, shown from memory.
    EXPECT_EQ(second->Get("Playerlvl"), PrefValue(4));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("locked"));
    second->Set("coins", 1);  // this copy's progress, kept in its memory only
    EXPECT_TRUE(ReadFile(DbFile()) == mainBefore) << "the main file was changed";
    EXPECT_TRUE(ReadFile(Side("-wal")) == logBefore) << "the log was changed";
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
  }
  close(quit[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(firstIsPlaying) << "the first copy could not open the store";
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  LogCapture log;
  auto store = SqlitePrefStore::Open(DbFile());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store->Get("coins"), PrefValue(250));
  EXPECT_EQ(store->Get("wave"), PrefValue(5));
}

// ---- a store that cannot be written here is still read ----------------------------------------
// The game shows the stored progress and settings from a copy in memory, says once that progress
// will not be kept this run, and writes nothing over the file.

class Unwritable : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    auto store = SqlitePrefStore::Open(DbFile());
    ASSERT_NE(store, nullptr);
    store->Set("Playerlvl", 4);
    store->Set("PlayerXp", 12.5f);
    store->Set("isConsentYes", 1);
    store.reset();
    // Readable by anyone, for the child that gives up root.
    chmod(dir_.c_str(), 0755);
    chmod(DbFile().c_str(), 0644);
    before_ = ReadFile(DbFile());
  }
  // In the child: what the game sees. 0 when all is as promised.
  static int ShowsTheStoredProgress(const std::filesystem::path& dataDir) {
    LogCapture log;
    auto store = OpenPrefStore(dataDir);
    if (!store->IsVolatile()) return kOpened;
    if (store->Get("Playerlvl") != PrefValue(4) || store->Get("PlayerXp") != PrefValue(12.5f) ||
        store->Get("isConsentYes") != PrefValue(1))
      return kValueLost;
    if (log.Lines().size() != 1 || log.Count(LogLevel::Warning) != 1 ||
        !log.Contains("progress will not be kept this run"))
      return kWriteDidNotFail;
    store->Set("Playerlvl", 5);
    store->Save();
    store.reset();
    return 0;
  }
  void ExpectTheFileUntouched() {
    EXPECT_TRUE(ReadFile(DbFile()) == before_) << "the file was written";
    std::error_code ec;
    if (std::filesystem::is_regular_file(Side("-wal"), ec)) {
      EXPECT_EQ(std::filesystem::file_size(Side("-wal")), 0u) << "something was logged";
    }
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt-").empty());
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.fresh").empty());
  }

  std::string before_;
};

TEST_F(Unwritable, FullDisk) {
  EXPECT_EQ(ExitCodeOfChild([&] {
              FileSizeLimit full(0);
              return ShowsTheStoredProgress(dir_);
            }),
            0);
  ExpectTheFileUntouched();
}

TEST_F(Unwritable, ReadOnlyFolder) {
  EXPECT_EQ(ExitCodeOfChild([&] {
              // Root writes through any mode: the child plays as nobody instead.
              if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 1;
              if (geteuid() != 0) chmod(dir_.c_str(), 0555);
              return ShowsTheStoredProgress(dir_);
            }),
            0);
  chmod(dir_.c_str(), 0755);
  ExpectTheFileUntouched();
}

TEST_F(Unwritable, FolderInPlaceOfTheLogOrTheJournal) {
  for (const char* side : {"-wal", "-journal"}) {
    SCOPED_TRACE(side);
    std::filesystem::create_directory(Side(side));
    LogCapture log;
    auto store = OpenPrefStore(dir_);
    EXPECT_EQ(store->Get("Playerlvl"), PrefValue(4));
    EXPECT_EQ(store->Get("PlayerXp"), PrefValue(12.5f));
    if (store->IsVolatile()) {
      EXPECT_EQ(log.Count(LogLevel::Warning), 1);
      EXPECT_TRUE(log.Contains("progress will not be kept this run"));
      store->Set("Playerlvl", 5);
      store->Save();
      store.reset();
      ExpectTheFileUntouched();
    }
    store.reset();
    std::filesystem::remove(Side(side));
  }
}

}  // namespace
}  // namespace eng::test
