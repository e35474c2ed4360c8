#pragma once
// Everything the server keeps in its database, as operations; one implementation over the
// portable SQL of sql.h serves SQLite and PostgreSQL alike.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sql.h"

namespace gallery {

struct Entry {
  int64_t id = 0;
  std::string table, mediaId, thumbId, userId, commonId, status, userName;
  int64_t good = 0;
  int64_t awards = 0;     // award count of the uploader in this table
  int64_t contestId = -1;
  int64_t created = 0;
  int64_t rank = 0;       // award lists only
};

struct Contest {
  int64_t id = 0;
  std::string table, title, start, end;
  bool closed = false;
};

struct EntryPage {
  std::vector<Entry> entries;
  int64_t total = 0;
};

struct NewEntry {
  std::string table, mediaId, thumbId, userId, commonId;
  int64_t contestId = -1;
  std::string contestKey;  // common id and day of a contest entry; empty for others
  std::string status;      // "visible" or "pending"
  int64_t created = 0;
  std::string day;
};

struct ReportedEntry {
  int64_t id;
  std::string table, status, mediaId;
  int64_t reports;
};

enum class ListKind { New, Popular };

class ListCache;

class Store {
 public:
  // `db` empty: SQLite file in dataDir; else a PostgreSQL connection string or URI.
  // listCacheMs > 0 keeps "new" and "pop" pages that long (see list_cache.h).
  Store(const std::string& dataDir, const std::string& db, size_t poolSize, int64_t listCacheMs = 0);
  ~Store();
  bool postgres() const { return postgres_; }

  // Identity.
  std::string commonIdFor(const std::vector<std::pair<std::string, std::string>>& tableUserIds);
  bool userExists(const std::string& commonId);
  std::string userName(const std::string& commonId);
  void setUserName(const std::string& commonId, const std::string& name);

  // Lists (visible entries unless told).
  EntryPage list(const std::string& table, ListKind kind, int64_t offset, int64_t limit);
  EntryPage listOwn(const std::string& table, const std::string& commonId, const std::string& userId,
                    int64_t offset, int64_t limit);
  EntryPage listContest(int64_t contestId, int64_t offset, int64_t limit);
  EntryPage listAwards(const std::string& table, int64_t offset, int64_t limit);

  // Entries.
  std::optional<Entry> entry(int64_t id);
  int64_t insertEntry(const NewEntry& e);  // throws DbError(uniqueViolation) on a second contest entry
  bool contestKeyUsed(const std::string& key);
  bool addGood(int64_t id, const std::string& voter);  // false: this voter had already given one
  // Records a report; hides the entry when `threshold` distinct reporters have reported it.
  // Returns whether the entry is now hidden.
  bool report(int64_t id, const std::string& reporter, int64_t threshold);
  bool removeEntry(int64_t id);
  bool setStatus(int64_t id, const std::string& status);  // operator: hide, restore, approve
  std::optional<std::string> mediaStatus(const std::string& mediaId);
  std::vector<ReportedEntry> reported();
  std::vector<ReportedEntry> pending();
  std::vector<std::pair<std::string, std::string>> allMedia();  // (media id, thumb id) of every entry
  int64_t countEntries();

  // Contests.
  int64_t createContest(const std::string& table, const std::string& title, const std::string& start,
                        const std::string& end);
  std::optional<Contest> contest(int64_t id);
  std::optional<Contest> running(const std::string& now, const std::string& table = "");
  std::vector<Contest> contestsOf(const std::string& table, const std::string& now);
  std::vector<Contest> allContests();
  void closeContest(int64_t id, const std::vector<int64_t>& winners);

  // Settings.
  std::optional<std::string> setting(const std::string& key);
  void setSetting(const std::string& key, const std::string& value);

  // Bulk rows for benchmarks: n visible entries without media files.
  void seedBulk(const std::string& table, int64_t n);

 private:
  void migrate();
  // Runs fn(conn) in a write transaction; `changesLists` clears the list cache after it.
  template <class Fn>
  auto write(bool changesLists, Fn&& fn);
  EntryPage page(const std::string& where, const std::string& order, Params params, int64_t offset, int64_t limit);

  bool postgres_ = false;
  ConnPool pool_;
  std::mutex sqliteWriter_;
  std::unique_ptr<ListCache> cache_;
};

}  // namespace gallery
