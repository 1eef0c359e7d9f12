#include "platform/prefs/sqlite/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace eng {
namespace {

constexpr int kSchemaVersion = 1;

// STRICT keeps key and type text. value is ANY so a float stays REAL and a string stays TEXT
// exactly as bound; the loader still checks that tag and value agree, as the file is outside input.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int','float','string')), "
    "value ANY) STRICT";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Codes that say something about this device right now (permissions, space, locks, memory)
// rather than about the file's contents. Such a file is left alone: renaming a healthy database
// because the disk was full would lose the player's progress. Every other failure is taken as
// damage; that errs towards moving a file aside, which keeps it, never towards deleting it.
bool IsEnvironmentCode(int rc) {
  if (rc == SQLITE_IOERR_SHORT_READ) return false;  // the file is shorter than it says: damage
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

std::string Quote(std::string_view key) {
  return "'" + std::string(key) + "'";
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// Moves a damaged file to <file>.corrupt-<UTC time>[-N], and its -wal and -shm beside it under
// the same name, exactly as found: the log may hold the last writes, and must not be replayed
// into the fresh file created in its place. A side file that `found` does not name was made by
// our own look at the file and is removed. Returns the new name, or an empty path with `error`
// set.
std::filesystem::path MoveAside(const std::filesystem::path& file, const bool found[2],
                                std::string& error) {
  std::error_code ec;
  std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  std::filesystem::path target = base;
  auto taken = [&](const std::filesystem::path& name) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      auto type = std::filesystem::symlink_status(WithSuffix(name, suffix), ec).type();
      if (type != std::filesystem::file_type::not_found) return true;
    }
    return false;
  };
  for (int n = 2; taken(target); ++n) {
    if (ec && ec != std::errc::no_such_file_or_directory) {
      error = "cannot look at " + target.string() + ": " + ec.message();
      return {};
    }
    target = WithSuffix(base, "-" + std::to_string(n));
  }
  // A second name, not a rename: the damaged file keeps its own name until the fresh one takes
  // it in one step, so there is no moment without a store under the name. A file system without
  // links gets the rename, and that moment.
  std::filesystem::create_hard_link(file, target, ec);
  if (ec) std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return {};
  }
  for (int i = 0; i < 2; ++i) {
    const char* suffix = i == 0 ? "-wal" : "-shm";
    std::filesystem::path side = WithSuffix(file, suffix);
    if (std::filesystem::symlink_status(side, ec).type() == std::filesystem::file_type::not_found)
      continue;
    if (found[i])
      std::filesystem::rename(side, WithSuffix(target, suffix), ec);
    else
      ec = std::make_error_code(std::errc::file_exists);
    if (ec) {
      // Never replay it into the fresh file: what is not kept goes.
      const std::string why = ec.message();
      std::filesystem::remove(side, ec);
      if (ec) {
        error = "moved it to " + target.string() + " but can neither move nor remove " +
                side.string() + ": " + why;
        return {};
      }
    }
  }
  return target;
}

// Removes `file` and the side files SQLite may have left beside it.
void RemoveWithSides(const std::filesystem::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(WithSuffix(file, suffix), ec);
}

// A file name as a URI path: every byte but the unreserved ones and '/' percent-encoded, so no
// character of the name can turn into a URI parameter.
std::string UriOf(const std::filesystem::path& file, std::string_view parameters) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  if (ec) absolute = file;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : absolute.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  uri += "?";
  uri += parameters;
  return uri;
}

// What SQLite keeps of kCreateTable in its schema: "CREATE TABLE" and the statement from the
// table's name on.
const std::string& StoredTableSql() {
  static const std::string sql = [] {
    constexpr std::string_view kIfNew = "CREATE TABLE IF NOT EXISTS ";
    const std::string_view create = kCreateTable;
    return create.starts_with(kIfNew) ? "CREATE TABLE " + std::string(create.substr(kIfNew.size()))
                                      : std::string(create);
  }();
  return sql;
}

// The schema text SQLite keeps for our table, as this SQLite writes it: a file holding anything
// else (another column, a trigger, an index, a view) is not a file this game made.
const std::string& ExpectedTableSql() {
  static const std::string sql = [] {
    std::string text;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'", -1, &stmt,
                             nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* s = sqlite3_column_text(stmt, 0);
        text = s ? reinterpret_cast<const char*>(s) : "";
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text;
  }();
  return sql;
}

// After a file is created or renamed its directory entry is only durable once the folder is
// synced; SQLite syncs the file itself but not the folder that holds it.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = std::error_code(errno, std::generic_category()).message();
  ::close(fd);
  return ok;
}

// Steps `sql` once and copies the first column of its row. Returns SQLITE_ROW when there was a
// row, SQLITE_DONE when there was none, or the error.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

struct SqlitePrefStore::Failure {
  enum class Kind { None, Damaged, Unusable };
  Kind kind = Kind::None;
  std::string what;

  static Failure FromCode(sqlite3* db, int rc, std::string_view step) {
    std::string text = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {IsEnvironmentCode(rc) ? Kind::Unusable : Kind::Damaged, std::move(text)};
  }
};

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {}

SqlitePrefStore::~SqlitePrefStore() {
  // Closing a sound file folds the log into it; a write that failed earlier gets a last try
  // first. With nothing of the player's written since the last save there is nothing to fold.
  if (db_) {
    WritePending();
    if (db_ && unsaved_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  Close();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& file,
                                                       std::string* whyNot,
                                                       std::chrono::milliseconds busyTimeout) {
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file, busyTimeout));
  Failure failure = store->OpenFile();
  if (failure.kind == Failure::Kind::Damaged) {
    if (!store->SetAside(failure.what)) {
      if (whyNot) *whyNot = "the damaged file could not be moved aside";
      return nullptr;
    }
    failure = store->db_ ? Failure{} : Failure{Failure::Kind::Unusable, "a fresh file fails too"};
  }
  if (failure.kind == Failure::Kind::Unusable) {
    if (whyNot) *whyNot = file.string() + ": " + failure.what;
    return nullptr;
  }
  return store;
}

bool SqlitePrefStore::SetAside(const std::string& why) {
  // Whatever could be read (the keys of a foreign file, or everything this run has written)
  // goes into the fresh file.
  std::map<std::string, PrefValue, std::less<>> keep = std::move(cache_);
  cache_.clear();
  pending_.clear();
  pendingDeleteAll_ = false;
  batchHeld_ = false;
  Close();
  const std::filesystem::path fresh = WithSuffix(file_, ".fresh");
  std::string freshError;
  if (!BuildFresh(fresh, keep, freshError)) {
    // Not the file's fault: it stays as found under its name, the keys live in memory, and the
    // next start tries again.
    Log::Error("prefs: " + file_.string() + " is damaged (" + why +
               ") but no fresh file can be built beside it (" + freshError +
               "); keeping the keys in memory");
    cache_ = std::move(keep);
    return true;
  }
  std::string moveError;
  std::filesystem::path moved = MoveAside(file_, sidesFound_, moveError);
  std::error_code ec;
  if (!moved.empty()) std::filesystem::rename(fresh, file_, ec);
  if (moved.empty() || ec) {
    RemoveWithSides(fresh);
    const std::string what =
        moved.empty() ? moveError : "cannot rename the fresh file: " + ec.message();
    Log::Error("prefs: " + file_.string() + " is damaged (" + why +
               ") and could not be moved aside (" + what + ")");
    cache_ = std::move(keep);
    return !moved.empty();
  }
  std::string syncError;
  if (!SyncFolder(file_.parent_path(), syncError)) {
    Log::Error("prefs: could not sync the folder of " + file_.string() + ": " + syncError);
  }
  std::string outcome = keep.empty() ? "starting with defaults"
                                     : "starting a fresh file with the " +
                                           std::to_string(keep.size()) + " keys that could be read";
  Failure failure = OpenFile();
  if (failure.kind != Failure::Kind::None) {
    // A fresh file that fails too is not the file's fault: nothing more is tried on the disk.
    outcome = "cannot open the fresh file (" + failure.what + "), keeping the keys in memory";
    cache_ = std::move(keep);
  }
  Log::Error("prefs: " + file_.string() + " is damaged (" + why + "); moved it to " +
             moved.filename().string() + " and " + outcome);
  return true;
}

bool SqlitePrefStore::BuildFresh(const std::filesystem::path& fresh,
                                 const std::map<std::string, PrefValue, std::less<>>& rows,
                                 std::string& error) {
  // A fresh file left by an attempt cut short is only ever a partial copy: it starts again.
  RemoveWithSides(fresh);
  SqlitePrefStore builder(fresh, kPrefStoreBusyTimeout);
  Failure failure = builder.OpenFile();
  if (failure.kind != Failure::Kind::None) {
    error = failure.what;
    RemoveWithSides(fresh);
    return false;
  }
  builder.settingAside_ = true;  // its failures are this set-aside's, not a new one
  for (const auto& [key, value] : rows) {
    builder.cache_.insert_or_assign(key, value);
    builder.pending_.insert(key);
  }
  bool ok = builder.WritePending();
  if (!ok) error = std::string("cannot write the keys: ") + sqlite3_errstr(builder.lastCode_);
  // Durable before it takes the name: the log folded into the file and both synced, and the log
  // removed at close, so nothing of it can be replayed into the file under its new name.
  if (ok) {
    int rc = sqlite3_wal_checkpoint_v2(builder.db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                       nullptr);
    ok = rc == SQLITE_OK;
    if (!ok) error = std::string("cannot fold its log in: ") + sqlite3_errmsg(builder.db_);
  }
  if (ok) sqlite3_db_config(builder.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  builder.pending_.clear();
  builder.Close();
  if (ok) ok = SyncFolder(fresh.parent_path(), error);
  if (!ok) RemoveWithSides(fresh);
  return ok;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::ReadRows(
    const std::filesystem::path& file, std::string* whyNot) {
  std::error_code ec;
  if (std::filesystem::status(file, ec).type() != std::filesystem::file_type::regular) {
    if (whyNot) *whyNot = "no stored file";
    return {};
  }
  SqlitePrefStore reader(file, std::chrono::milliseconds(0));
  std::string why;
  // First as any reader would, seeing the log's last writes; when that is refused, the main file
  // alone, taken as unchanging: no lock, no -wal or -shm looked at or made.
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    int rc = sqlite3_open_v2(UriOf(file, parameters).c_str(), &reader.db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_db_config(reader.db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
      sqlite3_db_config(reader.db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
      sqlite3_stmt* select = nullptr;
      rc = sqlite3_prepare_v2(reader.db_, kSelectAll, -1, &select, nullptr);
      if (rc == SQLITE_OK) rc = reader.LoadRows(select);
      sqlite3_finalize(select);
    }
    if (rc == SQLITE_DONE) {
      reader.Close();
      return {reader.cache_.begin(), reader.cache_.end()};
    }
    why = reader.db_ ? sqlite3_errmsg(reader.db_) : sqlite3_errstr(rc);
    reader.cache_.clear();
    reader.Close();
  }
  if (whyNot) *whyNot = why;
  return {};
}

SqlitePrefStore::Failure SqlitePrefStore::OpenFile() {
  using Kind = Failure::Kind;
  std::error_code ec;
  for (int i = 0; i < 2; ++i) {
    const auto side = std::filesystem::symlink_status(WithSuffix(file_, i ? "-shm" : "-wal"), ec);
    sidesFound_[i] = side.type() != std::filesystem::file_type::not_found;
  }
  auto status = std::filesystem::status(file_, ec);
  if (!ec && status.type() != std::filesystem::file_type::not_found &&
      status.type() != std::filesystem::file_type::regular) {
    return {Kind::Unusable, "exists but is not a regular file"};
  }
  const bool existed = !ec && status.type() == std::filesystem::file_type::regular;

  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Failure failure;
  auto fail = [&](int code, std::string_view step) {
    failure = Failure::FromCode(db_, code, step);
    Close();
    return failure;
  };
  if (rc != SQLITE_OK) return fail(rc, "open");
  // The file is outside input: no schema trick (a trigger, a view calling functions, writes to
  // the schema table) may run code or damage the file through us. And closing must not fold the
  // log into the file before we know the file is sound: a damaged one is moved aside as found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
  // The game is the file's only user, so it holds the lock for as long as it runs: no lock
  // calls per write (they were most of a write's cost), no shared-memory index, and a second
  // copy of the game cannot interleave its writes with ours. Must precede the first read.
  sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Close();
    return {Kind::Unusable, "the file is read-only"};
  }

  // Nothing is written until the file has passed the checks below, so that a file moved aside
  // is exactly the file that was found.
  //
  // quick_check reads every page, so a file that is not a database or lost some of its pages is
  // found here and not halfway through a game. It would also report a row breaking the CHECK on
  // the type tag, but that is one bad row, which LoadRows skips, not a damaged file.
  sqlite3_exec(db_, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "quick check");
  std::string firstProblem;
  int problems = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string line = text ? reinterpret_cast<const char*>(text) : "";
    if (line != "ok" && problems++ == 0) firstProblem = line;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc, "quick check");
  if (problems > 0) {
    Close();
    std::string what = "quick check: " + firstProblem;
    if (problems > 1) what += " (and " + std::to_string(problems - 1) + " more)";
    return {Kind::Damaged, what};
  }
  sqlite3_exec(db_, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);

  // Only our table (and its key index) may be in the file. Anything else, even what SQLite would
  // accept, is not ours: another program's file, or a planted trigger that would run on every
  // write. Such a file is moved aside like a damaged one, keeping the rows that can be read.
  bool tableExists = false;
  bool tableReadable = false;
  std::string foreign;
  rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "read schema");
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto column = [&](int i) {
      const unsigned char* s = sqlite3_column_text(stmt, i);
      return std::string(s ? reinterpret_cast<const char*>(s) : "");
    };
    const std::string type = column(0), name = column(1), sql = column(2);
    if (type == "table" && name == "prefs") {
      tableExists = true;
      // The text SQLite writes for our statement is checked first, without a database of its
      // own to make it in; another SQLite's wording still passes the made one.
      if (sql == StoredTableSql() || sql == ExpectedTableSql()) continue;
      tableReadable = true;
      if (foreign.empty()) foreign = "table 'prefs' has another shape";
    } else if (type == "index" && name == "sqlite_autoindex_prefs_1" &&
               sqlite3_column_type(stmt, 2) == SQLITE_NULL) {
      continue;
    } else if (foreign.empty()) {
      foreign = "holds a " + type + " '" + name + "' besides the table prefs";
      tableReadable = true;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return fail(rc, "read schema");
  if (!foreign.empty()) {
    // What can be read seeds the fresh file; a table without our columns gives nothing.
    if (tableExists && tableReadable &&
        sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) == SQLITE_OK) {
      if (LoadRows(stmt) != SQLITE_DONE) cache_.clear();
      sqlite3_finalize(stmt);
    }
    Close();
    return {Kind::Damaged, foreign};
  }
  if (tableExists) {
    failure = PrepareStatements();
    if (failure.kind != Kind::None) {
      Close();
      return failure;
    }
  }

  std::string mode;
  rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_ROW) return fail(rc, "journal mode");
  if (mode != "wal") {
    // Still crash-safe (a rollback journal also survives a process crash), only slower.
    Log::Warning("prefs: " + file_.string() + " runs in journal mode '" + mode +
                 "' instead of wal");
  }
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "synchronous");

  if (!tableExists) {
    rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    failure = PrepareStatements();
    if (failure.kind != Kind::None) {
      Close();
      return failure;
    }
  }

  // Writing the schema version doubles as the proof that this file can be written here: a
  // store that only found out at the first Set would lose that write. Being a write,
  // it also makes sure that the exclusive lock is held from here until Close on every path, so a
  // file another program holds is turned down by Open, unwritten, and no later write can find
  // the file locked. It changes nothing of the player's, so it alone does not make Save fold the
  // log into the file: a start that writes nothing else syncs nothing (the log then keeps a
  // frame per such start until the next real save, or SQLite's own checkpoint at 1000 frames).
  std::string versionText;
  rc = QueryText(db_, "PRAGMA user_version", versionText);
  if (rc != SQLITE_ROW) return fail(rc, "read schema version");
  int version = std::atoi(versionText.c_str());
  if (version > kSchemaVersion) {
    Log::Warning("prefs: " + file_.string() + " has schema version " + std::to_string(version) +
                 ", newer than this build's " + std::to_string(kSchemaVersion));
  }
  std::string setVersion =
      "PRAGMA user_version=" + std::to_string(version > kSchemaVersion ? version : kSchemaVersion);
  rc = sqlite3_exec(db_, setVersion.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "write schema version");
  // A file made now: its table and its name in the folder are only kept once saved.
  if (!existed || !tableExists) unsaved_ = true;

  rc = LoadRows(select_);
  sqlite3_finalize(select_);
  select_ = nullptr;
  if (rc != SQLITE_DONE) {
    cache_.clear();
    return fail(rc, "read table prefs");
  }
  return {};
}

SqlitePrefStore::Failure SqlitePrefStore::PrepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&select_, kSelectAll}, {&upsert_, kUpsert}, {&delete_, kDelete}, {&deleteAll_, kDeleteAll}};
  for (auto [stmt, sql] : statements) {
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) return Failure::FromCode(db_, rc, "prepare statements on table prefs");
  }
  return {};
}

int SqlitePrefStore::LoadRows(sqlite3_stmt* select) {
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const char* tagText = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    std::string tag = tagText ? tagText : "";
    int storage = sqlite3_column_type(select, 2);

    auto skip = [&](std::string_view why) {
      Log::Warning("prefs: skipping stored key " + Quote(key) + " in " + file_.string() + ": " +
                   std::string(why));
    };
    static constexpr const char* kStorageNames[] = {"", "integer", "real", "text", "blob", "null"};
    std::string holds = std::string("type tag '") + tag + "' but the value is " +
                        kStorageNames[storage >= 1 && storage <= 5 ? storage : 0];

    if (tag == PrefTypeName(PrefType::Int)) {
      if (storage != SQLITE_INTEGER) {
        skip(holds);
        continue;
      }
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        skip("int value " + std::to_string(v) + " is out of range");
        continue;
      }
      cache_.insert_or_assign(std::move(key), PrefValue(static_cast<int>(v)));
    } else if (tag == PrefTypeName(PrefType::Float)) {
      // SQLite has no NaN: it stores a bound NaN as NULL, so NULL under 'float' reads back as NaN.
      if (storage == SQLITE_NULL) {
        cache_.insert_or_assign(std::move(key), PrefValue(std::numeric_limits<float>::quiet_NaN()));
        continue;
      }
      if (storage != SQLITE_FLOAT) {
        skip(holds);
        continue;
      }
      double v = sqlite3_column_double(select, 2);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        skip("float value " + Log::Number(v) + " is out of range");
        continue;
      }
      cache_.insert_or_assign(std::move(key), PrefValue(static_cast<float>(v)));
    } else if (tag == PrefTypeName(PrefType::String)) {
      if (storage != SQLITE_TEXT) {
        skip(holds);
        continue;
      }
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      std::string value(text, static_cast<size_t>(sqlite3_column_bytes(select, 2)));
      cache_.insert_or_assign(std::move(key), PrefValue(std::move(value)));
    } else {
      skip("unknown type tag '" + tag + "'");
    }
  }
  return rc;
}

void SqlitePrefStore::Close() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::optional<PrefValue> SqlitePrefStore::Get(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

void SqlitePrefStore::Set(std::string_view key, const PrefValue& value) {
  cache_.insert_or_assign(std::string(key), value);
  WriteKey(key);
}

void SqlitePrefStore::Delete(std::string_view key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
  WriteKey(key);
}

void SqlitePrefStore::WriteKey(std::string_view key) {
  if (inBatch_) return MarkPending(key, true);
  if (batchHeld_) {
    // A batch whose commit failed goes with this write: a later write must never land without
    // the batch before it, as the experience of a kill without the level-up it follows. (Other
    // held writes are single keys, and a write of another key may land before them.)
    MarkPending(key, true);
    if (!WritePending(key)) SetAsideIfDamaged();
    return;
  }
  auto cached = cache_.find(key);
  const bool ok = cached != cache_.end() ? WriteRow(cached->first, cached->second) : DeleteRow(key);
  if (!ok && SetAsideIfDamaged()) return;
  MarkPending(key, !ok);
}

void SqlitePrefStore::DeleteAll() {
  cache_.clear();
  pending_.clear();
  if (inBatch_) {
    pendingDeleteAll_ = true;
    return;
  }
  const bool ok = DeleteRows();
  if (!ok && SetAsideIfDamaged()) return;
  pendingDeleteAll_ = !ok;
}

bool SqlitePrefStore::SetAsideIfDamaged() {
  // A full disk or a lock is this device's state, and the write is tried again later. Any other
  // failure says the file went bad under us: it goes aside, and a fresh one gets the cache.
  if (!db_ || settingAside_ || IsEnvironmentCode(lastCode_)) return false;
  settingAside_ = true;
  // The log holds this run's writes to the file as it was: it goes with it.
  sidesFound_[0] = sidesFound_[1] = true;
  pending_.clear();
  pendingDeleteAll_ = false;
  SetAside(std::string("a write failed: ") + sqlite3_errstr(lastCode_));
  settingAside_ = false;
  return true;
}

void SqlitePrefStore::BeginBatch() {
  assert(!inBatch_ && "PrefBatch calls only the outermost BeginBatch");
  inBatch_ = true;
}

void SqlitePrefStore::CommitBatch() {
  inBatch_ = false;
  if (!WritePending() && !SetAsideIfDamaged()) batchHeld_ = true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::All() const {
  return {cache_.begin(), cache_.end()};
}

void SqlitePrefStore::Save() {
  WritePending();
  if (!db_) return;  // set aside and no fresh file: the values live in memory only
  // Nothing of the player's written since the file was opened or last saved: nothing to keep.
  if (!unsaved_ && pending_.empty() && !pendingDeleteAll_) return;
  int logFrames = 0;
  int checkpointed = 0;
  int rc =
      sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
  if (rc != SQLITE_OK) {
    // The writes are still safe in the -wal file against a crash of the game, not a power cut.
    Log::Error("prefs: could not move the log into " + file_.string() + ": " + sqlite3_errmsg(db_));
    return;
  }
  std::string error;
  if (!SyncFolder(file_.parent_path(), error)) {
    Log::Error("prefs: could not sync the folder of " + file_.string() + ": " + error);
    return;
  }
  unsaved_ = false;
}

bool SqlitePrefStore::WriteRow(std::string_view key, const PrefValue& value) {
  if (!db_) return false;
  // SQLITE_STATIC is safe: the bound text outlives the statement's single step in Run.
  sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::string_view tag = PrefTypeName(TypeOf(value));
  sqlite3_bind_text(upsert_, 2, tag.data(), static_cast<int>(tag.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Run(upsert_, "write key", &key);
}

bool SqlitePrefStore::DeleteRow(std::string_view key) {
  if (!db_) return false;
  sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return Run(delete_, "delete key", &key);
}

bool SqlitePrefStore::DeleteRows() {
  if (!db_) return false;
  return Run(deleteAll_, "delete all keys", nullptr);
}

bool SqlitePrefStore::Run(sqlite3_stmt* stmt, std::string_view what, const std::string_view* key) {
  unsaved_ = true;
  int rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_DONE;
  lastCode_ = rc;
  if (!ok) {
    Log::Error("prefs: could not " + std::string(what) + (key ? " " + Quote(*key) : "") + " in " +
               file_.string() + ": " + sqlite3_errmsg(db_) +
               "; keeping it in memory until the next save");
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

void SqlitePrefStore::MarkPending(std::string_view key, bool failed) {
  auto it = pending_.find(key);
  if (failed && it == pending_.end()) pending_.emplace(key);
  if (!failed && it != pending_.end()) pending_.erase(it);
}

bool SqlitePrefStore::Exec(const char* sql, std::string_view what) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  lastCode_ = rc;
  if (rc == SQLITE_OK) return true;
  Log::Error("prefs: could not " + std::string(what) + " in " + file_.string() + ": " +
             sqlite3_errmsg(db_) + "; keeping it in memory until the next save");
  return false;
}

bool SqlitePrefStore::WritePending(std::string_view first) {
  if (!pendingDeleteAll_ && pending_.empty()) return true;
  if (!db_ || !Exec("BEGIN IMMEDIATE", "begin writing the held keys")) return false;
  bool ok = true;
  if (pendingDeleteAll_) {
    // Rows written since the failed DeleteAll went to the file as usual; writing all of them
    // again after the delete is what makes the file match the cache.
    ok = DeleteRows();
    for (auto it = cache_.begin(); ok && it != cache_.end(); ++it)
      ok = WriteRow(it->first, it->second);
  } else {
    auto write = [&](std::string_view key) {
      auto cached = cache_.find(key);
      return cached != cache_.end() ? WriteRow(cached->first, cached->second) : DeleteRow(key);
    };
    // `first` leads so that a failure names the write being made now.
    if (!first.empty() && pending_.contains(first)) ok = write(first);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it)
      if (*it != first) ok = write(*it);
  }
  if (ok) ok = Exec("COMMIT", "commit the held keys");
  if (!ok) {
    // Keeps lastCode_: whether the file goes aside depends on the failure, not on the rollback.
    // After some failures SQLite has rolled back already, and this one just says so.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  batchHeld_ = false;
  return true;
}

}  // namespace eng
