// The device's preference store on SQLite: one database file, every write a single upsert that
// survives a crash of the game once Set returns, and a cache so that reads never reach the disk.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefStore : public PrefStore {
 public:
  // Opens `file`, creating it if missing, in SQLite's defensive mode with an untrusted schema.
  // A file that is not a database, fails the quick check, has an unreadable table or holds
  // anything but our table (another shape, a trigger, an index, a view) is set aside: a fresh
  // file is built beside it as `<file>.fresh`, seeded with the rows that could be read in one
  // transaction and synced; only then is the damaged file kept as `<file>.corrupt-<UTC time>`
  // (with its -wal and -shm beside it, all three as found) and the fresh one renamed over it, with
  // one error line. A crash at any point leaves either the damaged file or the whole fresh one
  // under the name, so the next start never finds fewer rows. Returns
  // null when the file cannot be used for writing here (the folder is read-only, the disk is full,
  // another process keeps it locked), leaving the file as it was and logging nothing: `whyNot` says
  // why, for the caller's single warning. (The one exception: a damaged file that cannot be moved
  // aside logs its error.) From a successful Open until the store is destroyed it keeps the file
  // locked: no other connection, a second copy of the game included, can read or write the file
  // meanwhile, and a second Open of the same file returns null as above, once `busyTimeout` has
  // passed. Not thread-safe: the game thread owns the store.
  static std::unique_ptr<SqlitePrefStore> Open(
      const std::filesystem::path& file, std::string* whyNot = nullptr,
      std::chrono::milliseconds busyTimeout = kPrefStoreBusyTimeout);
  // Every row of `file` that can be read, without writing to it or beside it: what the game shows
  // when Open turned the file down. Reads the file as a read-only connection would, or, when that
  // is refused (another process holds the lock, no -shm or -wal can be made or opened), the main
  // file alone as last folded. Empty, with `whyNot` set, when nothing could be read.
  static std::vector<std::pair<std::string, PrefValue>> ReadRows(const std::filesystem::path& file,
                                                                 std::string* whyNot = nullptr);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  std::optional<PrefValue> Get(std::string_view key) const override;
  // A write that fails for this device's reasons (disk full, I/O error, a lock) logs an error and
  // keeps the value in memory; the key is written again by the next Save, or when the store
  // closes. A write that fails for any other reason means the file went bad: it is set aside as
  // at open and a fresh file gets every value held. SQLite has no NaN: a NaN
  // float is stored as NULL under the 'float' tag and reads back as NaN.
  void Set(std::string_view key, const PrefValue& value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> All() const override;
  // Retries failed writes, then checkpoints the write-ahead log into the main file (SQLite syncs
  // both files around a checkpoint) and syncs the folder so a newly created file's name lasts.
  // Touches nothing when nothing was written since the file was opened or last saved.
  void Save() override;
  bool IsVolatile() const override { return false; }
  // Inside a batch writes go to the cache (reads see them) and are written in one transaction
  // at CommitBatch. A commit that fails for the device's reasons keeps the whole batch in memory
  // for the next Save, again as one transaction.
  void BeginBatch() override;
  void CommitBatch() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Failure;

  SqlitePrefStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout);
  // One attempt at opening file_: on success db_, the statements and cache_ are ready; on
  // failure everything is closed again and the result says whether the file itself is damaged.
  Failure OpenFile();
  Failure PrepareStatements();
  // Fills cache_ from the table, skipping rows whose tag and value disagree. Returns the last
  // step's code: SQLITE_DONE when every row was read.
  int LoadRows(sqlite3_stmt* select);
  void Close();
  // Builds a fresh file holding the cache beside the damaged one, moves the damaged one aside
  // (closed without folding its log in) and gives the fresh one its name, with one error line.
  // False, with the cache kept, when the file cannot be moved.
  bool SetAside(const std::string& why);
  // The fresh file of SetAside, at `fresh`: created, seeded with `rows` in one transaction, its
  // log folded in and synced, and closed. False, with `error` set and nothing left, on failure.
  static bool BuildFresh(const std::filesystem::path& fresh,
                         const std::map<std::string, PrefValue, std::less<>>& rows,
                         std::string& error);
  // After a failed write: sets the file aside when the failure was not the device's. True when
  // it did, and every held value has been written again (or is pending).
  bool SetAsideIfDamaged();

  bool WriteRow(std::string_view key, const PrefValue& value);
  bool DeleteRow(std::string_view key);
  bool DeleteRows();
  // Steps a write statement once, then resets it. On failure logs an error naming `what` and
  // the key, if any (the message is only built then: this is every write's path).
  bool Run(sqlite3_stmt* stmt, std::string_view what, const std::string_view* key);
  // Runs a statement without results (BEGIN, COMMIT), logging a failure like Run.
  bool Exec(const char* sql, std::string_view what);
  void MarkPending(std::string_view key, bool failed);
  // Writes every pending key (and a pending delete of all) in one transaction, `first` first.
  // True when nothing is pending any more; on failure everything stays pending.
  bool WritePending(std::string_view first = {});
  // The write of one key of the cache (a delete when the cache lacks it), on every path: held
  // in a batch, with the held ones, or alone.
  void WriteKey(std::string_view key);

  std::filesystem::path file_;
  std::chrono::milliseconds busyTimeout_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;  // only used to fill cache_ at open
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::map<std::string, PrefValue, std::less<>> cache_;
  // Keys whose row may differ from cache_ because their write failed; Save writes them again.
  std::set<std::string, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  int lastCode_ = 0;                     // of the last write statement
  bool sidesFound_[2] = {false, false};  // -wal and -shm were there before we opened the file
  bool settingAside_ = false;
  bool inBatch_ = false;
  bool batchHeld_ = false;  // pending_ holds a batch whose commit failed
  bool unsaved_ = false;    // written since the last Save (or made new by this store)
};

}  // namespace eng
