#include "store.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

#include "list_cache.h"
#include "list_ranks.h"
#include "text.h"

namespace gallery {

namespace {

const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS users (
  common_id TEXT PRIMARY KEY,
  user_name TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS user_links (
  table_name TEXT NOT NULL,
  user_id TEXT NOT NULL,
  common_id TEXT NOT NULL REFERENCES users(common_id),
  PRIMARY KEY (table_name, user_id)
);
CREATE TABLE IF NOT EXISTS contests (
  id @ID@,
  table_name TEXT NOT NULL,
  title TEXT NOT NULL,
  start_time TEXT NOT NULL,
  end_time TEXT NOT NULL,
  closed INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS entries (@ENTRY_COLUMNS@);
CREATE INDEX IF NOT EXISTS entries_new ON entries (table_name, status, id);
CREATE INDEX IF NOT EXISTS entries_pop ON entries (table_name, status, good, id);
CREATE INDEX IF NOT EXISTS entries_common ON entries (table_name, common_id, id);
CREATE INDEX IF NOT EXISTS entries_user ON entries (table_name, user_id, id);
CREATE INDEX IF NOT EXISTS entries_contest ON entries (contest_id, status, id);
CREATE TABLE IF NOT EXISTS goods (
  entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE,
  voter TEXT NOT NULL,
  PRIMARY KEY (entry_id, voter)
);
CREATE TABLE IF NOT EXISTS reports (
  entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE,
  reporter TEXT NOT NULL,
  created BIGINT NOT NULL,
  PRIMARY KEY (entry_id, reporter)
);
CREATE TABLE IF NOT EXISTS awards (
  contest_id BIGINT NOT NULL,
  entry_id BIGINT NOT NULL,
  table_name TEXT NOT NULL,
  uploader TEXT NOT NULL,
  rank INTEGER NOT NULL,
  PRIMARY KEY (contest_id, entry_id)
);
CREATE INDEX IF NOT EXISTS awards_uploader ON awards (table_name, uploader);
CREATE INDEX IF NOT EXISTS awards_table ON awards (table_name, contest_id, rank);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)SQL";

// What databases made by earlier versions lack, one step per version after 1, applied in order
// and once (settings.schema_version). A new database is made at version 1 by kSchema and then
// takes the same steps, so there is one path to the current schema.
const std::string kMigrations[] = {
    // 2: the address each id was issued to, and who gave each good and report, for the
    // per-address rules. Reports recorded before could have come from minted ids: they stay
    // listed but do not count towards hiding.
    R"SQL(
ALTER TABLE users ADD COLUMN address TEXT NOT NULL DEFAULT '';
CREATE INDEX IF NOT EXISTS users_address ON users (address, created);
ALTER TABLE goods ADD COLUMN address TEXT NOT NULL DEFAULT '';
UPDATE goods SET address = substr(voter, 3) WHERE voter LIKE 'a:%';
CREATE INDEX IF NOT EXISTS goods_address ON goods (entry_id, address);
ALTER TABLE reports ADD COLUMN common_id TEXT NOT NULL DEFAULT '';
ALTER TABLE reports ADD COLUMN address TEXT NOT NULL DEFAULT '';
ALTER TABLE reports ADD COLUMN counted INTEGER NOT NULL DEFAULT 0;
UPDATE reports SET address = substr(reporter, 3) WHERE reporter LIKE 'a:%';
UPDATE reports SET common_id = substr(reporter, 3) WHERE reporter LIKE 'c:%';
CREATE INDEX IF NOT EXISTS reports_address ON reports (entry_id, address);
)SQL",
    // 3: the key an app sends once per upload, so that an upload sent twice (a transfer resent
    // on a new connection) is stored once. Kept with the uploader, so a key names nobody else's.
    R"SQL(
ALTER TABLE entries ADD COLUMN upload_key TEXT;
CREATE UNIQUE INDEX IF NOT EXISTS entries_upload_key ON entries (upload_key);
)SQL",
    // 4: the lists' counts, kept per group, span and block of ids (list_ranks.h), so that a page
    // of a long list is found without counting or skipping rows; filled from the entries there are.
    std::string(R"SQL(
CREATE TABLE IF NOT EXISTS list_counts (
  list TEXT NOT NULL, grp BIGINT NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (list, grp));
CREATE TABLE IF NOT EXISTS list_blocks (
  list TEXT NOT NULL, grp BIGINT NOT NULL, block BIGINT NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (list, grp, block));
CREATE TABLE IF NOT EXISTS list_spans (
  list TEXT NOT NULL, grp BIGINT NOT NULL, span BIGINT NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (list, grp, span));
)SQL") + ListRanks::fillSql(),
};

// The entries table's columns: the schema makes the table with them, and so does the rebuild of
// an old one.
const char* kEntryTable = R"SQL(
  id @ID@,
  table_name TEXT NOT NULL,
  media_id TEXT NOT NULL UNIQUE,
  thumb_id TEXT NOT NULL UNIQUE,
  user_id TEXT NOT NULL,
  common_id TEXT NOT NULL,
  uploader TEXT NOT NULL,
  contest_id BIGINT,
  contest_key TEXT UNIQUE,
  good BIGINT NOT NULL DEFAULT 0,
  status TEXT NOT NULL,
  created BIGINT NOT NULL,
  day TEXT NOT NULL
)SQL";

// Ids are AUTOINCREMENT on SQLite: apps keep goods and reports by entry id, and without it SQLite
// gives a deleted newest row's id to the next insert. PostgreSQL's sequences never go back.
std::string withIds(std::string sql, bool postgres) {
  const std::string id = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
  for (size_t p; (p = sql.find("@ENTRY_COLUMNS@")) != std::string::npos;) sql.replace(p, 15, kEntryTable);
  for (size_t p; (p = sql.find("@ID@")) != std::string::npos;) sql.replace(p, 4, id);
  return sql;
}

// A SQLite entries table made before its ids were AUTOINCREMENT, which a table cannot gain in
// place: it is rebuilt with the same rows (the schema then adds its indexes again). Its sequence
// starts above every id an award still names, since an award outlives its entry. Foreign keys
// must be off, or dropping the old table would delete the goods and reports with it.
void rebuildEntriesWithUniqueIds(SqlConn& c) {
  auto r = c.exec("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
  if (r.empty() || r.text(0, 0).find("AUTOINCREMENT") != std::string::npos) return;
  const char* columns =
      "id, table_name, media_id, thumb_id, user_id, common_id, uploader, contest_id, contest_key, good, status, "
      "created, day";
  c.script(withIds("CREATE TABLE entries_rebuilt (@ENTRY_COLUMNS@);", false));
  c.script(std::string("INSERT INTO entries_rebuilt (") + columns + ") SELECT " + columns + " FROM entries;");
  c.script("DROP TABLE entries; ALTER TABLE entries_rebuilt RENAME TO entries;");
  c.script(
      "INSERT INTO sqlite_sequence (name, seq) SELECT 'entries', 0 WHERE NOT EXISTS "
      "(SELECT 1 FROM sqlite_sequence WHERE name = 'entries');");
  // A database older still may have no awards yet.
  if (!c.exec("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'awards'").empty())
    c.script(
        "UPDATE sqlite_sequence SET seq = MAX(seq, (SELECT COALESCE(MAX(entry_id), 0) FROM awards)) "
        "WHERE name = 'entries';");
}

// A SQLite connection's foreign keys, off while it lives; they can only change outside a transaction.
class ForeignKeysOff {
 public:
  explicit ForeignKeysOff(SqlConn& c) : c_(c) { c_.script("PRAGMA foreign_keys=OFF"); }
  ~ForeignKeysOff() {
    try {
      c_.script("PRAGMA foreign_keys=ON");
    } catch (...) {
    }
  }
  ForeignKeysOff(const ForeignKeysOff&) = delete;
  ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

 private:
  SqlConn& c_;
};

// The columns every list reads, in the order entryFrom expects.
const char* kEntryColumns =
    "e.id, e.table_name, e.media_id, e.thumb_id, e.user_id, e.common_id, e.good, e.status, "
    "COALESCE(u.user_name, ''), "
    "(SELECT COUNT(*) FROM awards a WHERE a.table_name = e.table_name AND a.uploader = e.uploader), "
    "COALESCE(e.contest_id, -1), e.created";
const char* kEntryFrom = " FROM entries e LEFT JOIN users u ON u.common_id = e.common_id ";

Entry entryFrom(const Rows& r, size_t i) {
  Entry e;
  e.id = r.num(i, 0);
  e.table = r.text(i, 1);
  e.mediaId = r.text(i, 2);
  e.thumbId = r.text(i, 3);
  e.userId = r.text(i, 4);
  e.commonId = r.text(i, 5);
  e.good = r.num(i, 6);
  e.status = r.text(i, 7);
  e.userName = r.text(i, 8);
  e.awards = r.num(i, 9);
  e.contestId = r.num(i, 10);
  e.created = r.num(i, 11);
  return e;
}

Contest contestFrom(const Rows& r, size_t i) {
  Contest c;
  c.id = r.num(i, 0);
  c.table = r.text(i, 1);
  c.title = r.text(i, 2);
  c.start = r.text(i, 3);
  c.end = r.text(i, 4);
  c.closed = r.num(i, 5) != 0;
  return c;
}
const char* kContestColumns = "SELECT id, table_name, title, start_time, end_time, closed FROM contests ";

// Who uploaded, as one key: awards are counted per uploader.
std::string uploaderKey(const NewEntry& e) {
  if (!e.commonId.empty()) return "c:" + e.commonId;
  if (!e.userId.empty()) return "u:" + e.userId;
  return "m:" + e.mediaId;
}

// Without a common or user id there is no uploader to keep the key with; the key alone is random.
std::string uploadKeyOf(const NewEntry& e) {
  std::string who = !e.commonId.empty() ? "c:" + e.commonId : !e.userId.empty() ? "u:" + e.userId : "";
  return who + "|" + e.table + "|" + e.uploadKey;
}

}  // namespace

Store::Store(const std::string& dataDir, const std::string& db, size_t poolSize, int64_t listCacheMs)
    : postgres_(!db.empty()),
      pool_(
          [dataDir, db]() -> std::unique_ptr<SqlConn> {
            if (!db.empty()) return openPostgres(db);
            return openSqlite((std::filesystem::path(dataDir) / "gallery.sqlite3").string());
          },
          poolSize),
      cache_(std::make_unique<ListCache>(std::chrono::milliseconds(listCacheMs))) {
  migrate();
}

template <class Fn>
auto Store::write(bool changesLists, Fn&& fn) {
  // SQLite takes one writer at a time; queueing writers here is fair and prompt, where its own
  // busy handler would have them sleep and retry.
  std::unique_lock<std::mutex> lock(sqliteWriter_, std::defer_lock);
  if (!postgres_) lock.lock();
  auto c = pool_.lease();
  auto result = inTransaction(*c, true, [&] { return fn(*c); });
  if (changesLists) cache_->invalidate();
  return result;
}

Store::~Store() = default;

void Store::migrate() {
  auto c = pool_.lease();
  std::optional<ForeignKeysOff> keysOff;
  if (!postgres_) keysOff.emplace(*c);
  inTransaction(*c, true, [&] {
    // Several servers may start at once on one PostgreSQL database: one migrates at a time.
    if (postgres_) c->exec("SELECT pg_advisory_xact_lock(8642)");
    if (!postgres_) rebuildEntriesWithUniqueIds(*c);
    c->script(withIds(kSchema, postgres_));
    c->exec("INSERT INTO settings (key, value) VALUES ('schema_version', '1') ON CONFLICT (key) DO NOTHING");
    int64_t version = parseInt(c->exec("SELECT value FROM settings WHERE key = 'schema_version'").text(0, 0)).value_or(1);
    const int64_t latest = 1 + int64_t(std::size(kMigrations));
    if (version >= latest) return;
    for (int64_t v = std::max<int64_t>(version, 1); v < latest; ++v) c->script(kMigrations[v - 1]);
    c->exec("UPDATE settings SET value = $1 WHERE key = 'schema_version'", {std::to_string(latest)});
  });
}

// ---- identity ----

std::optional<std::string> Store::commonIdFor(const UserLinks& links, const IdRequest& request) {
  return write(false, [&](SqlConn& conn) -> std::optional<std::string> {
    auto* c = &conn;
    std::string found;
    for (auto& [table, uid] : links) {
      auto r = c->exec("SELECT common_id FROM user_links WHERE table_name = $1 AND user_id = $2", {table, uid});
      if (!r.empty()) {
        found = r.text(0, 0);
        break;
      }
    }
    if (found.empty()) {
      if (!mayIssue(*c, request)) return std::nullopt;
      found = randomHex128();
      c->exec("INSERT INTO users (common_id, user_name, created, address) VALUES ($1, '', $2, $3)",
              {found, request.now, request.address});
    }
    for (auto& [table, uid] : links)
      c->exec("INSERT INTO user_links (table_name, user_id, common_id) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
              {table, uid, found});
    // Another request may have linked the same user id first; its common id wins.
    if (!links.empty()) {
      auto r = c->exec("SELECT common_id FROM user_links WHERE table_name = $1 AND user_id = $2",
                       {links[0].first, links[0].second});
      if (!r.empty()) found = r.text(0, 0);
    }
    return found;
  });
}

bool Store::mayIssue(SqlConn& c, const IdRequest& q) {
  if (q.address.empty() || (q.perHour == 0 && q.perDay == 0)) return true;
  // Requests from one address take turns here, so that parallel ones cannot all pass the count.
  if (postgres_) c.exec("SELECT pg_advisory_xact_lock(8643, hashtext($1))", {q.address});
  auto r = c.exec("SELECT COUNT(*), COALESCE(SUM(CASE WHEN created > $3 THEN 1 ELSE 0 END), 0) FROM users "
                  "WHERE address = $1 AND created > $2",
                  {q.address, q.now - 86400, q.now - 3600});
  return (q.perDay == 0 || r.num(0, 0) < q.perDay) && (q.perHour == 0 || r.num(0, 1) < q.perHour);
}

bool Store::userExists(const std::string& commonId) {
  auto c = pool_.lease();
  return !c->exec("SELECT 1 FROM users WHERE common_id = $1", {commonId}).empty();
}

std::string Store::userName(const std::string& commonId) {
  auto c = pool_.lease();
  auto r = c->exec("SELECT user_name FROM users WHERE common_id = $1", {commonId});
  return r.empty() ? "" : r.text(0, 0);
}

void Store::setUserName(const std::string& commonId, const std::string& name) {
  write(true, [&](SqlConn& c) { return c.exec("UPDATE users SET user_name = $2 WHERE common_id = $1", {commonId, name}); });
}

// ---- lists ----

EntryPage Store::page(const std::string& where, const std::string& order, Params params, int64_t offset,
                      int64_t limit) {
  auto c = pool_.lease();
  EntryPage out;
  out.total = c->exec("SELECT COUNT(*) FROM entries e WHERE " + where, params).num(0, 0);
  if (offset < out.total) {
    size_t n = params.size();
    params.push_back(limit);
    params.push_back(offset);
    auto r = c->exec(std::string("SELECT ") + kEntryColumns + kEntryFrom + "WHERE " + where + " ORDER BY " + order +
                         " LIMIT $" + std::to_string(n + 1) + " OFFSET $" + std::to_string(n + 2),
                     params);
    for (size_t i = 0; i < r.size(); ++i) out.entries.push_back(entryFrom(r, i));
  }
  return out;
}

EntryPage Store::rankedPage(const RankedList& list, int64_t offset, int64_t limit) {
  auto c = pool_.lease();
  auto fetch = [&]() -> std::optional<EntryPage> {
    auto start = ListRanks::start(*c, list, offset);
    if (!start) return std::nullopt;
    EntryPage out;
    out.total = start->total;
    if (!start->at) return out;
    const PagePosition& at = *start->at;
    // The page's first entry is found in the index that orders the list (fewer than a block of
    // ids to skip there); the page's rows are read from it on.
    const std::string select = std::string("SELECT ") + kEntryColumns + kEntryFrom;
    Rows r;
    if (list.kind == RankedList::Popular) {
      // The rest of the first entry's group, then the groups below it: two index ranges, where a
      // row-value comparison would walk the group's entries above the first one.
      r = c->exec(select + "WHERE e.table_name = $1 AND e.status = 'visible' AND e.good = $2 AND e.id <= "
                           "(SELECT id FROM entries WHERE table_name = $1 AND status = 'visible' AND good = $2 "
                           "AND id < $3 ORDER BY id DESC LIMIT 1 OFFSET $4) ORDER BY e.id DESC LIMIT $5",
                  {list.table, at.group, at.below, at.skip, limit});
      if (!r.empty() && int64_t(r.size()) < limit) {
        auto more = c->exec(select + "WHERE e.table_name = $1 AND e.status = 'visible' AND e.good < $2 "
                                     "ORDER BY e.good DESC, e.id DESC LIMIT $3",
                            {list.table, at.group, limit - int64_t(r.size())});
        r.rows.insert(r.rows.end(), more.rows.begin(), more.rows.end());
      }
    } else if (list.kind == RankedList::New) {
      r = c->exec(select + "WHERE e.table_name = $1 AND e.status = 'visible' AND e.id <= "
                           "(SELECT id FROM entries WHERE table_name = $1 AND status = 'visible' AND id < $2 "
                           "ORDER BY id DESC LIMIT 1 OFFSET $3) ORDER BY e.id DESC LIMIT $4",
                  {list.table, at.below, at.skip, limit});
    } else {
      r = c->exec(select + "WHERE e.contest_id = $1 AND e.status = 'visible' AND e.id <= "
                           "(SELECT id FROM entries WHERE contest_id = $1 AND status = 'visible' AND id < $2 "
                           "ORDER BY id DESC LIMIT 1 OFFSET $3) ORDER BY e.id DESC LIMIT $4",
                  {list.contestId, at.below, at.skip, limit});
    }
    if (r.empty()) return std::nullopt;  // the counts promised an entry there
    for (size_t i = 0; i < r.size(); ++i) out.entries.push_back(entryFrom(r, i));
    return out;
  };
  // On SQLite one snapshot for the rank and the rows, so that a change between them cannot shift
  // the page; PostgreSQL's statements each see the latest commit, and the round trips of a
  // transaction would cost more than a page shifted by a concurrent upload.
  std::optional<EntryPage> found = postgres_ ? fetch() : inTransaction(*c, false, fetch);
  if (found) return *found;
  // Kept counts that disagree with the entries (they never should): the page the slow way.
  if (list.kind == RankedList::Contest)
    return page("e.contest_id = $1 AND e.status = 'visible'", "e.id DESC", {list.contestId}, offset, limit);
  return page("e.table_name = $1 AND e.status = 'visible'",
              list.kind == RankedList::New ? "e.id DESC" : "e.good DESC, e.id DESC", {list.table}, offset, limit);
}

EntryPage Store::list(const std::string& table, ListKind kind, int64_t offset, int64_t limit) {
  auto fetch = [&] {
    return rankedPage({kind == ListKind::New ? RankedList::New : RankedList::Popular, table}, offset, limit);
  };
  if (!cache_->enabled()) return fetch();
  std::string key = table + (kind == ListKind::New ? "/new/" : "/pop/") + std::to_string(offset) + "/" +
                    std::to_string(limit);
  if (auto hit = cache_->get(key)) return *hit;
  uint64_t generation = cache_->generation();
  EntryPage fresh = fetch();
  cache_->put(key, fresh, generation);
  return fresh;
}

EntryPage Store::listOwn(const std::string& table, const std::string& commonId, const std::string& userId,
                         int64_t offset, int64_t limit) {
  // By the common id (a credential) the owner also sees entries still waiting for approval.
  if (!commonId.empty())
    return page("e.table_name = $1 AND e.common_id = $2 AND e.status IN ('visible', 'pending')", "e.id DESC",
                {table, commonId}, offset, limit);
  return page("e.table_name = $1 AND e.user_id = $2 AND e.status = 'visible'", "e.id DESC", {table, userId}, offset,
              limit);
}

EntryPage Store::listContest(int64_t contestId, int64_t offset, int64_t limit) {
  return rankedPage({RankedList::Contest, "", contestId}, offset, limit);
}

EntryPage Store::listAwards(const std::string& table, int64_t offset, int64_t limit) {
  auto c = pool_.lease();
  EntryPage out;
  const char* from =
      " FROM awards w JOIN entries e ON e.id = w.entry_id LEFT JOIN users u ON u.common_id = e.common_id "
      "WHERE w.table_name = $1 AND e.status = 'visible'";
  out.total = c->exec(std::string("SELECT COUNT(*)") + from, {table}).num(0, 0);
  if (offset < out.total) {
    auto r = c->exec(std::string("SELECT ") + kEntryColumns + ", w.rank, w.contest_id" + from +
                         " ORDER BY w.contest_id DESC, w.rank ASC, e.id ASC LIMIT $2 OFFSET $3",
                     {table, limit, offset});
    for (size_t i = 0; i < r.size(); ++i) {
      Entry e = entryFrom(r, i);
      e.rank = r.num(i, 12);
      e.contestId = r.num(i, 13);
      out.entries.push_back(std::move(e));
    }
  }
  return out;
}

// ---- entries ----

std::optional<Entry> Store::entry(int64_t id) {
  auto c = pool_.lease();
  auto r = c->exec(std::string("SELECT ") + kEntryColumns + kEntryFrom + "WHERE e.id = $1", {id});
  if (r.empty()) return std::nullopt;
  return entryFrom(r, 0);
}

int64_t Store::insertEntry(const NewEntry& e) {
  Param contest = e.contestId >= 0 ? Param(e.contestId) : Param(nullptr);
  Param key = e.contestKey.empty() ? Param(nullptr) : Param(e.contestKey);
  Param uploadKey = e.uploadKey.empty() ? Param(nullptr) : Param(uploadKeyOf(e));
  return write(true, [&](SqlConn& c) {
    auto r = c.exec(std::string("INSERT INTO entries (table_name, media_id, thumb_id, user_id, common_id, uploader, "
                                "contest_id, contest_key, good, status, created, day, upload_key) "
                                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 0, $9, $10, $11, $12) RETURNING ") +
                        ListRanks::columns(),
                    {e.table, e.mediaId, e.thumbId, e.userId, e.commonId, uploaderKey(e), contest, key, e.status,
                     e.created, e.day, uploadKey});
    ListRanks::change(c, std::nullopt, ListRanks::rankedFrom(r, 0));
    return r.num(0, 0);
  });
}

std::optional<Entry> Store::entryByUploadKey(const NewEntry& e) {
  if (e.uploadKey.empty()) return std::nullopt;
  auto c = pool_.lease();
  auto r = c->exec(std::string("SELECT ") + kEntryColumns + kEntryFrom + "WHERE e.upload_key = $1", {uploadKeyOf(e)});
  if (r.empty()) return std::nullopt;
  return entryFrom(r, 0);
}

bool Store::contestKeyUsed(const std::string& key) {
  auto c = pool_.lease();
  return !c->exec("SELECT 1 FROM entries WHERE contest_key = $1", {key}).empty();
}

bool Store::lockEntry(SqlConn& c, int64_t id) {
  return !c.exec(postgres_ ? "SELECT 1 FROM entries WHERE id = $1 FOR UPDATE" : "SELECT 1 FROM entries WHERE id = $1",
                 {id})
              .empty();
}

namespace {

// Whether another good (or report) of the entry may be recorded from this address.
bool roomFor(SqlConn& c, const char* countSql, int64_t id, const std::string& address, int64_t perAddress) {
  return perAddress == 0 || c.exec(countSql, {id, address}).num(0, 0) < perAddress;
}

}  // namespace

bool Store::addGood(int64_t id, const Voter& v, int64_t perAddress) {
  return write(true, [&](SqlConn& c) {
    if (!lockEntry(c, id) ||
        !roomFor(c, "SELECT COUNT(*) FROM goods WHERE entry_id = $1 AND address = $2", id, v.address, perAddress))
      return false;
    auto r = c.exec("INSERT INTO goods (entry_id, voter, address) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                    {id, v.key(), v.address});
    if (r.affected == 0) return false;
    auto after = ListRanks::rankedFrom(
        c.exec(std::string("UPDATE entries SET good = good + 1 WHERE id = $1 RETURNING ") + ListRanks::columns(), {id}), 0);
    RankedEntry before = after;
    --before.good;
    ListRanks::change(c, before, after);
    return true;
  });
}

bool Store::report(int64_t id, const Voter& v, const ReportRules& rules, int64_t now) {
  return write(true, [&](SqlConn& conn) {
    auto* c = &conn;
    if (!lockEntry(*c, id) || !roomFor(*c, "SELECT COUNT(*) FROM reports WHERE entry_id = $1 AND address = $2", id,
                                       v.address, rules.perAddress))
      return false;
    bool known = rules.minAge <= 0 ||
                 !c->exec("SELECT 1 FROM users WHERE common_id = $1 AND created <= $3 UNION ALL "
                          "SELECT 1 FROM users WHERE address = $2 AND address <> '' AND created <= $3 LIMIT 1",
                          {v.commonId, v.address, now - rules.minAge})
                      .empty();
    bool counts = known && c->exec("SELECT 1 FROM reports WHERE entry_id = $1 AND address = $2 AND counted = 1",
                                   {id, v.address})
                               .empty();
    auto r = c->exec("INSERT INTO reports (entry_id, reporter, common_id, address, created, counted) "
                     "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING",
                     {id, v.key(), v.commonId, v.address, now, int64_t(counts)});
    if (r.affected == 0 || !counts) return false;
    int64_t n = c->exec("SELECT COUNT(*) FROM reports WHERE entry_id = $1 AND counted = 1", {id}).num(0, 0);
    if (n >= rules.threshold) {
      auto hidden = c->exec(std::string("UPDATE entries SET status = 'hidden' WHERE id = $1 AND status = 'visible' "
                                        "RETURNING ") + ListRanks::columns(), {id});
      if (!hidden.empty()) {
        RankedEntry after = ListRanks::rankedFrom(hidden, 0), before = after;
        before.status = "visible";
        ListRanks::change(*c, before, after);
      }
    }
    return true;
  });
}

std::vector<Report> Store::reports(std::optional<int64_t> entryId) {
  auto c = pool_.lease();
  std::string sql = "SELECT entry_id, common_id, address, created, counted FROM reports ";
  Params p;
  if (entryId) {
    sql += "WHERE entry_id = $1 ";
    p.push_back(*entryId);
  }
  auto r = c->exec(sql + "ORDER BY created DESC, entry_id, reporter", p);
  std::vector<Report> out;
  for (size_t i = 0; i < r.size(); ++i)
    out.push_back({r.num(i, 0), r.text(i, 1), r.text(i, 2), r.num(i, 3), r.num(i, 4) != 0});
  return out;
}

bool Store::removeEntry(int64_t id) {
  return write(true, [&](SqlConn& c) {
    auto r = c.exec(std::string("DELETE FROM entries WHERE id = $1 RETURNING ") + ListRanks::columns(), {id});
    if (r.empty()) return false;
    ListRanks::change(c, ListRanks::rankedFrom(r, 0), std::nullopt);
    return true;
  });
}

bool Store::setStatus(int64_t id, const std::string& status) {
  return write(true, [&](SqlConn& c) {
    // A restored entry starts again from no reports, so old reports cannot hide it at once.
    if (status == "visible") c.exec("DELETE FROM reports WHERE entry_id = $1", {id});
    auto before = c.exec(std::string("SELECT ") + ListRanks::columns() + " FROM entries WHERE id = $1" +
                             (postgres_ ? " FOR UPDATE" : ""),
                         {id});
    if (before.empty()) return false;
    RankedEntry after = ListRanks::rankedFrom(before, 0);
    after.status = status;
    c.exec("UPDATE entries SET status = $2 WHERE id = $1", {id, status});
    ListRanks::change(c, ListRanks::rankedFrom(before, 0), after);
    return true;
  });
}

std::optional<std::string> Store::mediaStatus(const std::string& mediaId) {
  auto c = pool_.lease();
  auto r = c->exec("SELECT status FROM entries WHERE media_id = $1 UNION ALL SELECT status FROM entries WHERE thumb_id = $1",
                   {mediaId});
  if (r.empty()) return std::nullopt;
  return r.text(0, 0);
}

std::vector<ReportedEntry> Store::reported() {
  auto c = pool_.lease();
  auto r = c->exec(
      "SELECT e.id, e.table_name, e.status, e.media_id, COUNT(*), SUM(r.counted) FROM entries e "
      "JOIN reports r ON r.entry_id = e.id "
      "GROUP BY e.id, e.table_name, e.status, e.media_id ORDER BY COUNT(*) DESC, e.id");
  std::vector<ReportedEntry> out;
  for (size_t i = 0; i < r.size(); ++i)
    out.push_back({r.num(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.num(i, 4), r.num(i, 5)});
  return out;
}

std::vector<ReportedEntry> Store::pending() {
  auto c = pool_.lease();
  auto r = c->exec("SELECT id, table_name, status, media_id FROM entries WHERE status = 'pending' ORDER BY id");
  std::vector<ReportedEntry> out;
  for (size_t i = 0; i < r.size(); ++i) out.push_back({r.num(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), 0});
  return out;
}

std::vector<std::pair<std::string, std::string>> Store::allMedia() {
  auto c = pool_.lease();
  auto r = c->exec("SELECT media_id, thumb_id FROM entries");
  std::vector<std::pair<std::string, std::string>> out;
  for (size_t i = 0; i < r.size(); ++i) out.emplace_back(r.text(i, 0), r.text(i, 1));
  return out;
}

int64_t Store::countEntries() {
  auto c = pool_.lease();
  return c->exec("SELECT COUNT(*) FROM entries").num(0, 0);
}

// ---- contests ----

int64_t Store::createContest(const std::string& table, const std::string& title, const std::string& start,
                             const std::string& end) {
  return write(true, [&](SqlConn& c) {
    return c.exec("INSERT INTO contests (table_name, title, start_time, end_time, closed) VALUES ($1, $2, $3, $4, 0) "
                  "RETURNING id",
                  {table, title, start, end})
        .num(0, 0);
  });
}

std::optional<Contest> Store::contest(int64_t id) {
  auto c = pool_.lease();
  auto r = c->exec(std::string(kContestColumns) + "WHERE id = $1", {id});
  if (r.empty()) return std::nullopt;
  return contestFrom(r, 0);
}

std::optional<Contest> Store::running(const std::string& now, const std::string& table) {
  auto c = pool_.lease();
  std::string sql = std::string(kContestColumns) + "WHERE closed = 0 AND start_time <= $1 AND end_time > $1 ";
  Params p{now};
  if (!table.empty()) {
    sql += "AND table_name = $2 ";
    p.push_back(table);
  }
  auto r = c->exec(sql + "ORDER BY start_time DESC, id DESC LIMIT 1", p);
  if (r.empty()) return std::nullopt;
  return contestFrom(r, 0);
}

std::vector<Contest> Store::contestsOf(const std::string& table, const std::string& now) {
  auto c = pool_.lease();
  auto r = c->exec(std::string(kContestColumns) + "WHERE table_name = $1 AND start_time <= $2 ORDER BY id DESC",
                   {table, now});
  std::vector<Contest> out;
  for (size_t i = 0; i < r.size(); ++i) out.push_back(contestFrom(r, i));
  return out;
}

std::vector<Contest> Store::allContests() {
  auto c = pool_.lease();
  auto r = c->exec(std::string(kContestColumns) + "ORDER BY id");
  std::vector<Contest> out;
  for (size_t i = 0; i < r.size(); ++i) out.push_back(contestFrom(r, i));
  return out;
}

void Store::closeContest(int64_t id, const std::vector<int64_t>& winners) {
  write(true, [&](SqlConn& conn) {
    auto* c = &conn;
    auto r = c->exec("SELECT table_name FROM contests WHERE id = $1", {id});
    if (r.empty()) throw std::runtime_error("no contest " + std::to_string(id));
    std::string table = r.text(0, 0);
    c->exec("UPDATE contests SET closed = 1 WHERE id = $1", {id});
    int64_t rank = 1;
    for (int64_t w : winners) {
      auto e = c->exec("SELECT uploader FROM entries WHERE id = $1 AND table_name = $2", {w, table});
      if (e.empty()) throw std::runtime_error("entry " + std::to_string(w) + " is not an entry of " + table);
      c->exec("INSERT INTO awards (contest_id, entry_id, table_name, uploader, rank) VALUES ($1, $2, $3, $4, $5) "
              "ON CONFLICT DO NOTHING",
              {id, w, table, e.text(0, 0), rank++});
    }
    return winners.size();
  });
}

// ---- settings ----

std::optional<std::string> Store::setting(const std::string& key) {
  auto c = pool_.lease();
  auto r = c->exec("SELECT value FROM settings WHERE key = $1", {key});
  if (r.empty()) return std::nullopt;
  return r.text(0, 0);
}

void Store::setSetting(const std::string& key, const std::string& value) {
  write(false, [&](SqlConn& c) {
    return c.exec("INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = "
                  "excluded.value",
                  {key, value});
  });
}

void Store::seedBulk(const std::string& table, int64_t n) {
  // Rows only: the benchmark reads lists, never these pictures. Many rows a statement (one
  // prepared statement for the full batches, one for the rest), so that a million rows take
  // seconds; the table name, time and day are shared parameters.
  constexpr int64_t kBatch = 200;
  auto insertSql = [](int64_t rows) {
    std::string sql =
        "INSERT INTO entries (table_name, media_id, thumb_id, user_id, common_id, uploader, contest_id, contest_key, "
        "good, status, created, day) VALUES ";
    for (int64_t r = 0; r < rows; ++r) {
      auto p = [&](int k) { return "$" + std::to_string(4 + 4 * r + k); };
      sql += (r ? ", (" : "(") + std::string("$1, ") + p(0) + ", " + p(1) + ", '', '', " + p(2) +
             ", NULL, NULL, " + p(3) + ", 'visible', $2, $3)";
    }
    return sql;
  };
  write(true, [&](SqlConn& c) {
    const int64_t now = nowEpoch();
    const std::string full = insertSql(kBatch);
    for (int64_t done = 0; done < n;) {
      const int64_t rows = std::min(kBatch, n - done);
      Params params{table, now, localDate(now)};
      for (int64_t r = 0; r < rows; ++r, ++done) {
        std::string m = randomHex128();
        params.insert(params.end(), {m, randomHex128(), "m:" + m, int64_t(done % 97)});
      }
      c.exec(rows == kBatch ? full : insertSql(rows), params);
    }
    // Counted once at the end: faster than keeping counts row by row.
    ListRanks::recount(c);
    return n;
  });
  // PostgreSQL plans by its statistics and answers from an index alone only where its visibility
  // map says the rows are visible to all; a million new rows have neither until its autovacuum
  // next looks: without statistics lists scan the table, without the map every index entry a
  // page skips is looked up in the table. VACUUM runs outside a transaction, one statement at a time.
  if (!postgres_) return;
  auto c = pool_.lease();
  for (const char* t : {"entries", "list_counts", "list_spans", "list_blocks"}) c->script(std::string("VACUUM ANALYZE ") + t);
}

int64_t Store::recountLists() {
  return write(true, [&](SqlConn& c) { return ListRanks::recount(c); });
}

}  // namespace gallery
