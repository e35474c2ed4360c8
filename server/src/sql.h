#pragma once
// A thin layer over SQLite and PostgreSQL: one connection runs prepared statements written
// with $1, $2 ... placeholders; every value travels as a bound parameter, never inside the SQL.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace gallery {

using Param = std::variant<std::nullptr_t, int64_t, std::string>;
using Params = std::vector<Param>;

struct DbError : std::runtime_error {
  bool uniqueViolation = false;
  DbError(const std::string& what, bool unique = false) : std::runtime_error(what), uniqueViolation(unique) {}
};

struct Rows {
  std::vector<std::vector<std::optional<std::string>>> rows;
  int64_t affected = 0;

  bool empty() const { return rows.empty(); }
  size_t size() const { return rows.size(); }
  std::string text(size_t r, size_t c) const { return rows.at(r).at(c).value_or(""); }
  int64_t num(size_t r, size_t c) const;
  bool isNull(size_t r, size_t c) const { return !rows.at(r).at(c).has_value(); }
};

enum class Dialect { Sqlite, Postgres };

class SqlConn {
 public:
  virtual ~SqlConn() = default;
  virtual Dialect dialect() const = 0;
  // Runs one statement, prepared once per connection and cached by its text.
  virtual Rows exec(const std::string& sql, const Params& params = {}) = 0;
  // Runs fixed schema text (several statements, no parameters).
  virtual void script(const std::string& sql) = 0;
  // Begins a transaction; `write` takes the write lock up front where the engine has one.
  virtual void begin(bool write) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool healthy() const { return true; }
};

std::unique_ptr<SqlConn> openSqlite(const std::string& file);
std::unique_ptr<SqlConn> openPostgres(const std::string& conninfo);

// A bounded pool of connections; a lease hands one back when it ends.
class ConnPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConn>()>;
  ConnPool(Factory factory, size_t maxSize);
  ~ConnPool();

  class Lease {
   public:
    Lease(ConnPool* pool, std::unique_ptr<SqlConn> c) : pool_(pool), conn_(std::move(c)) {}
    Lease(Lease&&) = default;
    ~Lease();
    SqlConn* operator->() const { return conn_.get(); }
    SqlConn& operator*() const { return *conn_; }

   private:
    ConnPool* pool_;
    std::unique_ptr<SqlConn> conn_;
  };

  Lease lease();

 private:
  void giveBack(std::unique_ptr<SqlConn> c);
  Factory factory_;
  size_t maxSize_;
  size_t open_ = 0;
  std::vector<std::unique_ptr<SqlConn>> idle_;
  std::mutex mu_;
  std::condition_variable cv_;
};

// Runs fn inside a transaction, committing on return and rolling back on an exception.
template <class Fn>
auto inTransaction(SqlConn& c, bool write, Fn&& fn) {
  c.begin(write);
  try {
    if constexpr (std::is_void_v<decltype(fn())>) {
      fn();
      c.commit();
    } else {
      auto r = fn();
      c.commit();
      return r;
    }
  } catch (...) {
    try {
      c.rollback();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace gallery
