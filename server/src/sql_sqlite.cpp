/*
 * Implements the SqlConn interface on one SQLite database file. A call to exec turns the shared
 * SQL into a prepared statement, reuses it from a per-connection cache, binds the parameters, and
 * copies every row out before returning. Scripts and transaction control bypass that cache. SQLite
 * failures surface as DbError, which also tells whether a unique or primary key was violated.
 */
#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "sql.h"

namespace gallery {

namespace {

// SQLite reads "?N" as parameter N; the shared SQL is written with "$N".
std::string toSqlitePlaceholders(const std::string& sql) {
  std::string out = sql;
  // Only the marker changes, so "$12" becomes "?12" and the length stays the same.
  for (size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
  return out;
}

// SQLite keeps memory statistics under one mutex that every allocation of every connection
// takes; 64 readers then queue on it. Nothing here reads the statistics. Only possible before
// SQLite starts, so once, before the first connection.
void configureOnce() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)done;
}

class SqliteConn final : public SqlConn {
 public:
  explicit SqliteConn(const std::string& file) {
    configureOnce();
    // NOMUTEX leaves the connection without a lock of its own: one thread at a time may use it.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // A failed open can still leave a handle to release; the message is copied first because it
      // belongs to that handle.
      sqlite3_close(db_);
      throw DbError("cannot open " + file + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 15000);
    // WAL lets readers run beside the one writer; FULL syncs each commit, so an answered
    // write survives a crash or power loss.
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  }
  ~SqliteConn() override {
    // Statements go first, since sqlite3_close refuses a connection that still has any.
    for (auto& [_, st] : cache_) sqlite3_finalize(st);
    sqlite3_close(db_);
  }

  Dialect dialect() const override { return Dialect::Sqlite; }

  Rows exec(const std::string& sql, const Params& params) override {
    sqlite3_stmt* st = prepare(sql);
    // A cached statement may still hold its last run; SQLite rejects binds until it is reset, and
    // clearing stops old values from leaking into this run.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (size_t i = 0; i < params.size(); ++i) {
      int idx = int(i + 1), rc;
      if (auto* s = std::get_if<std::string>(&params[i]))
        rc = sqlite3_bind_text(st, idx, s->data(), int(s->size()), SQLITE_TRANSIENT);
      else if (auto* n = std::get_if<int64_t>(&params[i]))
        rc = sqlite3_bind_int64(st, idx, *n);
      else
        rc = sqlite3_bind_null(st, idx);
      if (rc != SQLITE_OK) fail("bind");
    }
    Rows out;
    int cols = sqlite3_column_count(st);
    for (;;) {
      int rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) {
        auto& row = out.rows.emplace_back(cols);
        for (int c = 0; c < cols; ++c) {
          // A NULL column keeps the cell as emplace_back made it.
          if (sqlite3_column_type(st, c) == SQLITE_NULL) continue;
          auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          row[c] = std::string(t, size_t(sqlite3_column_bytes(st, c)));
        }
      } else if (rc == SQLITE_DONE) {
        break;
      } else {
        sqlite3_reset(st);
        fail("step");
      }
    }
    // After a SELECT this still holds the count of an earlier write, so it means something only
    // for INSERT, UPDATE or DELETE.
    out.affected = sqlite3_changes(db_);
    sqlite3_reset(st);
    return out;
  }

  void script(const std::string& sql) override {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "error";
      sqlite3_free(err);
      throw DbError("sqlite: " + msg);
    }
  }

  // IMMEDIATE takes the write lock up front, where the busy timeout applies, instead of upgrading
  // midway, which can fail at once.
  void begin(bool write) override { script(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
  void commit() override { script("COMMIT"); }
  void rollback() override {
    // Some errors make SQLite roll back by itself, and a second ROLLBACK would then throw.
    if (!sqlite3_get_autocommit(db_)) script("ROLLBACK");
  }

 private:
  sqlite3_stmt* prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    std::string text = toSqlitePlaceholders(sql);
    if (sqlite3_prepare_v3(db_, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
      fail("prepare");
    // Keyed by the text before conversion, and reached only when preparing succeeded.
    cache_.emplace(sql, st);
    return st;
  }

  [[noreturn]] void fail(const char* what) {
    int ext = sqlite3_extended_errcode(db_);
    bool unique = ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY;
    throw DbError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_), unique);
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<SqlConn> openSqlite(const std::string& file) { return std::make_unique<SqliteConn>(file); }

}  // namespace gallery
