// The lists' kept counts (list_ranks.h) under every change an entry can go through: after a
// seeded table and a run of uploads, goods, reports, hides, restores, approvals and removals,
// the kept counts match a recount and every page of "new", "pop" and a contest holds the entries
// that counting and skipping rows would give. Against the store itself, on both databases.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "pg_cluster.h"
#include "server_fixture.h"
#include "server_process.h"
#include "store.h"
#include "text.h"

namespace gallery::test {
namespace {

class ListCountsTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) {
      pg_ = std::make_unique<testkit::PgCluster>(false);
      pg_->createDatabase("fetelune");
      db_ = pg_->conninfo();
    }
    open();
  }
  void open() {
    store_.reset();
    store_ = std::make_unique<Store>(dir_.path(), db_, 2);
  }
  std::unique_ptr<SqlConn> connect() {
    return db_.empty() ? openSqlite(dir_.path() + "/gallery.sqlite3") : openPostgres(db_);
  }

  int64_t upload(const std::string& table, const std::string& status, int64_t contestId = -1) {
    NewEntry e;
    e.table = table;
    e.mediaId = randomHex128();
    e.thumbId = randomHex128();
    e.userId = "u" + std::to_string(++uploads_);
    e.status = status;
    e.contestId = contestId;
    if (contestId >= 0) e.contestKey = "c" + std::to_string(uploads_);
    e.created = nowEpoch();
    e.day = localDate(e.created);
    return store_->insertEntry(e);
  }

  // The ids of a page as COUNT(*) and OFFSET give them, with the total.
  std::pair<std::vector<int64_t>, int64_t> expected(const std::string& where, const std::string& order,
                                                    const Params& p, int64_t offset, int64_t limit) {
    if (!direct_) direct_ = connect();
    auto& c = direct_;
    int64_t total = c->exec("SELECT COUNT(*) FROM entries WHERE " + where, p).num(0, 0);
    Params q = p;
    q.push_back(limit);
    q.push_back(offset);
    auto r = c->exec("SELECT id FROM entries WHERE " + where + " ORDER BY " + order + " LIMIT $" +
                         std::to_string(p.size() + 1) + " OFFSET $" + std::to_string(p.size() + 2),
                     q);
    std::vector<int64_t> ids;
    for (size_t i = 0; i < r.size(); ++i) ids.push_back(r.num(i, 0));
    return {ids, total};
  }

  // Every list's pages at the offsets that matter: the ends, block edges, random ones.
  void expectPagesAsCounted(int64_t contestId) {
    struct ListCase {
      const char* name;
      std::function<EntryPage(int64_t, int64_t)> page;
      std::string where, order;
      Params params;
    } lists[] = {
        {"new", [&](int64_t o, int64_t l) { return store_->list("alvetta", ListKind::New, o, l); },
         "table_name = $1 AND status = 'visible'", "id DESC", {std::string("alvetta")}},
        {"pop", [&](int64_t o, int64_t l) { return store_->list("alvetta", ListKind::Popular, o, l); },
         "table_name = $1 AND status = 'visible'", "good DESC, id DESC", {std::string("alvetta")}},
        {"contest", [&](int64_t o, int64_t l) { return store_->listContest(contestId, o, l); },
         "contest_id = $1 AND status = 'visible'", "id DESC", {contestId}},
    };
    std::mt19937 rnd(5);
    for (auto& list : lists) {
      int64_t total = expected(list.where, list.order, list.params, 0, 1).second;
      // Around the edges of blocks (1024 ids) and spans (65536 ids) counted from the oldest.
      std::vector<int64_t> offsets = {0,         1,          7,          1023,       1024,      1025,      2047,
                                      2048,      total - 8,  total - 1,  total,      total + 5, total - 1024,
                                      total - 1023, total - 65536, total - 65535, total - 65537};
      for (int i = 0; i < 40; ++i) offsets.push_back(int64_t(rnd() % uint64_t(total + 1)));
      for (int64_t offset : offsets) {
        if (offset < 0) continue;
        SCOPED_TRACE(std::string(list.name) + " at " + std::to_string(offset));
        auto [ids, count] = expected(list.where, list.order, list.params, offset, 8);
        EntryPage got = list.page(offset, 8);
        EXPECT_EQ(got.total, count);
        std::vector<int64_t> gotIds;
        for (auto& e : got.entries) gotIds.push_back(e.id);
        ASSERT_EQ(gotIds, ids);
      }
    }
  }

  testkit::TempDir dir_;
  std::unique_ptr<testkit::PgCluster> pg_;
  std::string db_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<SqlConn> direct_;  // the test's own reads
  int uploads_ = 0;
};

TEST_P(ListCountsTest, KeptCountsMatchARecountAfterEveryKindOfChange) {
  store_->seedBulk("alvetta", 2600);  // three blocks of ids, 97 groups of goods
  int64_t contest = store_->createContest("alvetta", "いちご", "2000-01-01", "2999-01-01");
  std::vector<int64_t> mine;
  for (int i = 0; i < 30; ++i) mine.push_back(upload("alvetta", "visible", i % 3 ? contest : -1));
  int64_t pending = upload("alvetta", "pending", contest);
  upload("brisomel", "visible");
  ASSERT_EQ(store_->recountLists(), 0);

  const ReportRules rules{2, 0, 0};
  const int64_t now = nowEpoch();
  struct Step {
    const char* name;
    std::function<void()> run;
  } steps[] = {
      {"goods, several on one entry",
       [&] {
         for (int i = 0; i < 60; ++i)
           store_->addGood(mine[size_t(i) % 7], {"", "10.0." + std::to_string(i) + ".1"}, 0);
         store_->addGood(5, {"", "10.1.0.1"}, 0);
       }},
      {"a second good of one voter", [&] { store_->addGood(mine[0], {"", "10.0.0.1"}, 0); }},
      {"reports until one hides an entry",
       [&] {
         store_->report(mine[1], {"", "10.2.0.1"}, rules, now);
         store_->report(mine[1], {"", "10.2.0.2"}, rules, now);
       }},
      {"a report of a hidden entry", [&] { store_->report(mine[1], {"", "10.2.0.3"}, rules, now); }},
      {"hide", [&] { store_->setStatus(mine[2], "hidden"); }},
      {"hide again", [&] { store_->setStatus(mine[2], "hidden"); }},
      {"restore", [&] { store_->setStatus(mine[1], "visible"); }},
      {"approve", [&] { store_->setStatus(pending, "visible"); }},
      {"good of a hidden entry", [&] { store_->addGood(mine[2], {"", "10.3.0.1"}, 0); }},
      {"remove a visible and a hidden one",
       [&] {
         store_->removeEntry(mine[3]);
         store_->removeEntry(mine[2]);
         store_->removeEntry(1500);
       }},
      {"remove what is gone", [&] { store_->removeEntry(mine[3]); }},
      {"upload after removals", [&] { mine.push_back(upload("alvetta", "visible", contest)); }},
  };
  for (auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.run();
    ASSERT_EQ(store_->recountLists(), 0);
  }
  expectPagesAsCounted(contest);
}

TEST_P(ListCountsTest, TheMigrationCountsTheEntriesThereAre) {
  store_->seedBulk("alvetta", 66500);  // past the first span of ids
  upload("alvetta", "hidden");
  // A database of the version before the counts: none kept yet.
  store_.reset();
  direct_.reset();
  {
    auto c = connect();
    c->script("DROP TABLE list_counts; DROP TABLE list_spans; DROP TABLE list_blocks;");
    c->exec("UPDATE settings SET value = '3' WHERE key = 'schema_version'");
  }
  open();
  EXPECT_EQ(store_->recountLists(), 0);
  EXPECT_EQ(store_->list("alvetta", ListKind::New, 0, 8).total, 66500);
  expectPagesAsCounted(0);
}

TEST_P(ListCountsTest, WrongKeptCountsAreMendedAndPagesStayRight) {
  store_->seedBulk("alvetta", 1200);
  connect()->exec("UPDATE list_blocks SET n = n + 3 WHERE grp = 0 AND block = 0");
  // Pages fall back to counting while the kept counts are off.
  expectPagesAsCounted(0);
  // The admin command mends them, from another process, and says how many were wrong.
  std::string out;
  ASSERT_EQ(testkit::runAdmin(dir_.path(), db_, {"recount-lists"}, &out), 0);
  EXPECT_EQ(out.rfind("0 ", 0), std::string::npos) << out;
  EXPECT_NE(out.find("kept count(s) were wrong"), std::string::npos) << out;
  EXPECT_EQ(store_->recountLists(), 0);
  ASSERT_EQ(testkit::runAdmin(dir_.path(), db_, {"recount-lists"}, &out), 0);
  EXPECT_EQ(out.rfind("0 kept count(s) were wrong", 0), 0u) << out;
  expectPagesAsCounted(0);
}

FETELUNE_ON_BOTH_DATABASES(ListCountsTest);

}  // namespace
}  // namespace gallery::test
