#pragma once
// Where a page of a long list starts, without counting or skipping rows. The app asks for lists
// by page number, so a page needs its rank; at a million entries COUNT(*) and OFFSET walked the
// index up to that rank on every request. Instead every list keeps the number of its visible
// entries per group (the good count in "pop", one group elsewhere), per span of 64 blocks and
// per block of 1024 ids within a group (tables list_counts, list_spans, list_blocks): the rank
// of a page is found by summing a few dozen kept counts at each level, then skipping fewer than
// a block's rows in the index that orders the list.
// The counts change in the transaction that changes an entry, through ListRanks::change.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sql.h"

namespace gallery {

// What places an entry in the lists.
struct RankedEntry {
  int64_t id = 0;
  std::string table, status;
  int64_t good = 0;
  int64_t contestId = -1;
};

// A list and the order of its index: a table's "new" (id descending) or "pop" (good, then id,
// descending) list, or a contest's entries (id descending).
struct RankedList {
  enum Kind { New, Popular, Contest } kind;
  std::string table;      // New and Popular
  int64_t contestId = 0;  // Contest
};

// Where a page starts: the entry `skip` places into the list's order among those of group
// `group` (the good count in "pop", 0 elsewhere) with ids below `below`.
struct PagePosition {
  int64_t group = 0, below = 0, skip = 0;
};

struct PageStart {
  int64_t total = 0;
  std::optional<PagePosition> at;  // none when the page is past the end
};

class ListRanks {
 public:
  static constexpr int64_t kBlockIds = 1024, kBlocksPerSpan = 64;  // as in the SQL of list_ranks.cpp

  // The columns of entries that the lists need, in the order rankedFrom reads them.
  static const char* columns();
  static RankedEntry rankedFrom(const Rows& r, size_t row);
  // The entry before and after a change (nullopt: not there), in the same transaction.
  static void change(SqlConn& c, const std::optional<RankedEntry>& before, const std::optional<RankedEntry>& after);
  // Where the page at `offset` starts; nullopt when the kept counts disagree with the entries
  // (the caller then pages the slow way, and `recount` mends them).
  static std::optional<PageStart> start(SqlConn& c, const RankedList& list, int64_t offset);
  // Counts every list again from the entries and keeps that; returns how many kept counts were
  // wrong (0 when every list was right).
  static int64_t recount(SqlConn& c);
  // The SQL that fills empty count tables from the entries (the migration that made them runs it).
  static const char* fillSql();
};

}  // namespace gallery
