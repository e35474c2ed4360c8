#include "list_ranks.h"

#include <map>
#include <tuple>
#include <vector>

namespace gallery {

namespace {

// The kept counts as the entries make them, one row per list, group and block. Block numbers are
// id / 1024 (ListRanks::kBlockIds).
const char* kFreshBlocks =
    "SELECT table_name || '/new' AS list, 0 AS grp, id / 1024 AS block, COUNT(*) AS n FROM entries "
    "WHERE status = 'visible' GROUP BY table_name, id / 1024 "
    "UNION ALL SELECT table_name || '/pop', good, id / 1024, COUNT(*) FROM entries "
    "WHERE status = 'visible' GROUP BY table_name, good, id / 1024 "
    "UNION ALL SELECT 'contest/' || contest_id, 0, id / 1024, COUNT(*) FROM entries "
    "WHERE status = 'visible' AND contest_id IS NOT NULL GROUP BY contest_id, id / 1024";

std::string freshSpans() {
  return std::string("SELECT list, grp, block / 64 AS span, CAST(SUM(n) AS BIGINT) AS n FROM (") + kFreshBlocks +
         ") b GROUP BY list, grp, block / 64";
}

std::string freshCounts() {
  return std::string("SELECT list, grp, CAST(SUM(n) AS BIGINT) AS n FROM (") + kFreshBlocks + ") b GROUP BY list, grp";
}

std::string baseName(const RankedList& l) {
  return l.kind == RankedList::Contest ? "contest/" + std::to_string(l.contestId) : l.table + "/new";
}

// (list, group) of each list the entry is in while visible.
std::vector<std::pair<std::string, int64_t>> listsOf(const RankedEntry& e) {
  if (e.status != "visible") return {};
  std::vector<std::pair<std::string, int64_t>> lists = {{e.table + "/new", 0}, {e.table + "/pop", e.good}};
  if (e.contestId >= 0) lists.emplace_back("contest/" + std::to_string(e.contestId), 0);
  return lists;
}

// The first of the kept counts (read in the list's order, each row a group or block and its
// count) whose running sum passes `offset`: (its group or block, the count of the rows before
// it). Summed here: SQLite's window functions cost more than reading these few rows.
std::optional<std::pair<int64_t, int64_t>> firstPast(const Rows& counts, int64_t offset) {
  int64_t before = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    int64_t n = counts.num(i, 1);
    if (before + n > offset) return std::make_pair(counts.num(i, 0), before);
    before += n;
  }
  return std::nullopt;
}

}  // namespace

const char* ListRanks::columns() { return "id, table_name, status, good, COALESCE(contest_id, -1)"; }

RankedEntry ListRanks::rankedFrom(const Rows& r, size_t row) {
  return {r.num(row, 0), r.text(row, 1), r.text(row, 2), r.num(row, 3), r.num(row, 4)};
}

void ListRanks::change(SqlConn& c, const std::optional<RankedEntry>& before, const std::optional<RankedEntry>& after) {
  // Summed per row first, so that a change that leaves a list alone writes nothing there, and
  // applied in one order everywhere, so that parallel writers (PostgreSQL) cannot deadlock.
  std::map<std::tuple<std::string, int64_t, int64_t>, int64_t> blocks;
  auto add = [&](const std::optional<RankedEntry>& e, int64_t delta) {
    if (!e) return;
    for (auto& [list, group] : listsOf(*e)) blocks[{list, group, e->id / kBlockIds}] += delta;
  };
  add(before, -1);
  add(after, +1);
  std::map<std::tuple<std::string, int64_t, int64_t>, int64_t> spans;
  std::map<std::pair<std::string, int64_t>, int64_t> groups;
  for (auto& [key, delta] : blocks) {
    if (delta == 0) continue;
    auto& [list, group, block] = key;
    c.exec("INSERT INTO list_blocks (list, grp, block, n) VALUES ($1, $2, $3, $4) "
           "ON CONFLICT (list, grp, block) DO UPDATE SET n = list_blocks.n + excluded.n",
           {list, group, block, delta});
    spans[{list, group, block / kBlocksPerSpan}] += delta;
    groups[{list, group}] += delta;
  }
  for (auto& [key, delta] : spans)
    c.exec("INSERT INTO list_spans (list, grp, span, n) VALUES ($1, $2, $3, $4) "
           "ON CONFLICT (list, grp, span) DO UPDATE SET n = list_spans.n + excluded.n",
           {std::get<0>(key), std::get<1>(key), std::get<2>(key), delta});
  for (auto& [key, delta] : groups)
    c.exec("INSERT INTO list_counts (list, grp, n) VALUES ($1, $2, $3) "
           "ON CONFLICT (list, grp) DO UPDATE SET n = list_counts.n + excluded.n",
           {key.first, key.second, delta});
}

std::optional<PageStart> ListRanks::start(SqlConn& c, const RankedList& list, int64_t offset) {
  const std::string name = list.kind == RankedList::Popular ? list.table + "/pop" : baseName(list);
  Rows groups = c.exec("SELECT grp, n FROM list_counts WHERE list = $1 ORDER BY grp DESC", {name});
  PageStart out;
  for (size_t i = 0; i < groups.size(); ++i) out.total += groups.num(i, 1);
  if (offset < 0 || offset >= out.total) return out;
  auto group = firstPast(groups, offset);
  if (!group) return std::nullopt;
  auto span = firstPast(
      c.exec("SELECT span, n FROM list_spans WHERE list = $1 AND grp = $2 ORDER BY span DESC", {name, group->first}),
      offset - group->second);
  if (!span) return std::nullopt;
  auto block = firstPast(c.exec("SELECT block, n FROM list_blocks WHERE list = $1 AND grp = $2 AND block >= $3 AND "
                                "block < $4 ORDER BY block DESC",
                                {name, group->first, span->first * kBlocksPerSpan, (span->first + 1) * kBlocksPerSpan}),
                         offset - group->second - span->second);
  if (!block) return std::nullopt;
  out.at = PagePosition{group->first, (block->first + 1) * kBlockIds,
                        offset - group->second - span->second - block->second};
  return out;
}

int64_t ListRanks::recount(SqlConn& c) {
  // Each side a single SELECT, since EXCEPT and UNION ALL bind left to right.
  const std::string fresh = std::string("SELECT list, grp, block, n FROM (") + kFreshBlocks + ") f",
                    spans = "SELECT list, grp, span, n FROM (" + freshSpans() + ") f",
                    counts = "SELECT list, grp, n FROM (" + freshCounts() + ") f";
  auto differing = [&](const std::string& a, const std::string& b) {
    return c.exec("SELECT COUNT(*) FROM (" + a + " EXCEPT " + b + ") d").num(0, 0) +
           c.exec("SELECT COUNT(*) FROM (" + b + " EXCEPT " + a + ") d").num(0, 0);
  };
  int64_t wrong = differing("SELECT list, grp, block, n FROM list_blocks WHERE n <> 0", fresh) +
                  differing("SELECT list, grp, span, n FROM list_spans WHERE n <> 0", spans) +
                  differing("SELECT list, grp, n FROM list_counts WHERE n <> 0", counts);
  if (wrong > 0) {
    c.script("DELETE FROM list_blocks; DELETE FROM list_spans; DELETE FROM list_counts;");
    c.script(fillSql());
  }
  return wrong;
}

const char* ListRanks::fillSql() {
  static const std::string sql = std::string("INSERT INTO list_blocks (list, grp, block, n) ") + kFreshBlocks +
                                 ";\nINSERT INTO list_spans (list, grp, span, n) " + freshSpans() +
                                 ";\nINSERT INTO list_counts (list, grp, n) " + freshCounts() + ";\n";
  return sql.c_str();
}

}  // namespace gallery
