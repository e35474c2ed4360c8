#include <libpq-fe.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "sql.h"

namespace gallery {

namespace {

class PgConn final : public SqlConn {
 public:
  explicit PgConn(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string msg = PQerrorMessage(conn_);
      PQfinish(conn_);
      conn_ = nullptr;
      throw DbError("cannot connect to PostgreSQL: " + msg);
    }
    // Every statement here finds its rows through an index whatever its values, so one plan per
    // prepared statement serves all; left to choose, PostgreSQL planned the list pages afresh on
    // every run (a quarter of a millisecond, more than running them), since its estimate for the
    // shared plan of a page's OFFSET is pessimistic. That estimate would also have the shared plan
    // compiled to machine code on every run (16 ms at a million entries): no statement here runs
    // long enough to gain from it.
    script("SET client_min_messages = warning; SET plan_cache_mode = force_generic_plan; SET jit = off");
  }
  ~PgConn() override {
    if (conn_) PQfinish(conn_);
  }

  Dialect dialect() const override { return Dialect::Postgres; }
  bool healthy() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK && !broken_; }

  Rows exec(const std::string& sql, const Params& params) override {
    const std::string& name = prepare(sql, int(params.size()));
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      if (auto* s = std::get_if<std::string>(&params[i])) {
        values[i] = s->c_str();
      } else if (auto* n = std::get_if<int64_t>(&params[i])) {
        texts[i] = std::to_string(*n);
        values[i] = texts[i].c_str();
      } else {
        values[i] = nullptr;
      }
    }
    PGresult* r = PQexecPrepared(conn_, name.c_str(), int(params.size()), values.data(), nullptr, nullptr, 0);
    return collect(r);
  }

  void script(const std::string& sql) override { collect(PQexec(conn_, sql.c_str())); }
  void begin(bool) override { script("BEGIN"); }
  void commit() override { script("COMMIT"); }
  void rollback() override { script("ROLLBACK"); }

 private:
  const std::string& prepare(const std::string& sql, int nParams) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    std::string name = std::to_string(cache_.size());
    name.insert(0, 1, 's');  // (not "s" + ...: GCC 12 warns falsely about that)
    collect(PQprepare(conn_, name.c_str(), sql.c_str(), nParams, nullptr));
    return cache_.emplace(sql, name).first->second;
  }

  Rows collect(PGresult* r) {
    Rows out;
    ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
      std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
      const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
      bool unique = state && std::strcmp(state, "23505") == 0;
      if (PQstatus(conn_) != CONNECTION_OK) broken_ = true;
      PQclear(r);
      throw DbError("postgres: " + msg, unique);
    }
    int n = PQntuples(r), cols = PQnfields(r);
    out.rows.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
      auto& row = out.rows[size_t(i)];
      row.resize(size_t(cols));
      for (int c = 0; c < cols; ++c)
        if (!PQgetisnull(r, i, c)) row[size_t(c)] = std::string(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
    }
    const char* tuples = PQcmdTuples(r);
    out.affected = tuples && *tuples ? std::stoll(tuples) : 0;
    PQclear(r);
    return out;
  }

  PGconn* conn_;
  bool broken_ = false;
  std::unordered_map<std::string, std::string> cache_;
};

}  // namespace

std::unique_ptr<SqlConn> openPostgres(const std::string& conninfo) { return std::make_unique<PgConn>(conninfo); }

}  // namespace gallery
