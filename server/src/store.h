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

#include "list_ranks.h"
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
  std::string uploadKey;   // the app's key of this upload; empty when it sent none
  std::string status;      // "visible" or "pending"
  int64_t created = 0;
  std::string day;
};

struct ReportedEntry {
  int64_t id;
  std::string table, status, mediaId;
  int64_t reports;
  int64_t counting = 0;  // reports that count towards hiding
};

// Who gives a good or a report: a common id the server issued (empty when none was sent) and the
// caller's network (caller_address.h). One good or report per entry per common id, or per
// address for callers without one.
struct Voter {
  std::string commonId, address;
  std::string key() const { return commonId.empty() ? "a:" + address : "c:" + commonId; }
};

// When reports hide an entry (0 in a limit: none).
struct ReportRules {
  int64_t threshold;   // counting reports that hide an entry
  int64_t perAddress;  // reports of one entry recorded from one address
  int64_t minAge;      // seconds a reporter must have been known for its report to count
};

struct Report {
  int64_t entryId;
  std::string commonId, address;
  int64_t created;
  bool counting;
};

// Who asks for a new common id, and how many new ids that address may have (0: no limit).
struct IdRequest {
  std::string address;  // empty for the operator's own (no limit applies)
  int64_t now = 0;
  int64_t perHour = 0, perDay = 0;
};

using UserLinks = std::vector<std::pair<std::string, std::string>>;  // (table, that sub-game's user id)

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
  // The common id linked to one of the user ids, or a new one; nullopt when the address has had
  // as many new ids as it may (a linked id is found again whatever the count).
  std::optional<std::string> commonIdFor(const UserLinks& tableUserIds, const IdRequest& request);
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
  // The entry an earlier upload of the same uploader stored under e's upload key.
  std::optional<Entry> entryByUploadKey(const NewEntry& e);
  bool contestKeyUsed(const std::string& key);
  // false: this voter had already given one, or its address `perAddress` (0: no limit).
  bool addGood(int64_t id, const Voter& voter, int64_t perAddress);
  // Records a report. It counts towards hiding when its reporter has been known for
  // `rules.minAge` (by the common id's age, or by an id issued to its address that long ago) and
  // no counting report of the entry came from its address; `rules.threshold` counting reports
  // hide the entry. Returns whether this one counts.
  bool report(int64_t id, const Voter& reporter, const ReportRules& rules, int64_t now);
  std::vector<Report> reports(std::optional<int64_t> entryId);  // newest first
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

  // Bulk rows for benchmarks: n visible entries without media files, in one transaction.
  void seedBulk(const std::string& table, int64_t n);
  // Counts the lists again from their entries and keeps that; how many kept counts were wrong.
  int64_t recountLists();

 private:
  void migrate();
  // Takes the entry's row lock for the rest of the transaction (PostgreSQL writers run in
  // parallel; SQLite has one writer); false when there is no such entry.
  bool lockEntry(SqlConn& c, int64_t id);
  bool mayIssue(SqlConn& c, const IdRequest& request);
  // Runs fn(conn) in a write transaction; `changesLists` clears the list cache after it.
  template <class Fn>
  auto write(bool changesLists, Fn&& fn);
  // A page by COUNT(*) and OFFSET: for the short lists (one uploader's own).
  EntryPage page(const std::string& where, const std::string& order, Params params, int64_t offset, int64_t limit);
  // A page of a long list through its kept counts (list_ranks.h).
  EntryPage rankedPage(const RankedList& list, int64_t offset, int64_t limit);

  bool postgres_ = false;
  ConnPool pool_;
  std::mutex sqliteWriter_;
  std::unique_ptr<ListCache> cache_;
};

}  // namespace gallery
