// A database written by the first version of the server opens in this one: its rows keep their
// meaning and count under the per-address rules.
#include "server_fixture.h"
#include "sql.h"
#include "text.h"

namespace gallery::test {
namespace {

// The tables of schema version 1 that later versions changed, as that version made them.
const char* kVersion1 = R"SQL(
CREATE TABLE users (common_id TEXT PRIMARY KEY, user_name TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL);
CREATE TABLE entries (id @ID@, table_name TEXT NOT NULL, media_id TEXT NOT NULL UNIQUE, thumb_id TEXT NOT NULL UNIQUE,
  user_id TEXT NOT NULL, common_id TEXT NOT NULL, uploader TEXT NOT NULL, contest_id BIGINT, contest_key TEXT UNIQUE,
  good BIGINT NOT NULL DEFAULT 0, status TEXT NOT NULL, created BIGINT NOT NULL, day TEXT NOT NULL);
CREATE TABLE goods (entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE, voter TEXT NOT NULL,
  PRIMARY KEY (entry_id, voter));
CREATE TABLE reports (entry_id BIGINT NOT NULL REFERENCES entries(id) ON DELETE CASCADE, reporter TEXT NOT NULL,
  created BIGINT NOT NULL, PRIMARY KEY (entry_id, reporter));
CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO settings (key, value) VALUES ('schema_version', '1');
)SQL";

const std::string kOldKid = "0123456789abcdef0123456789abcdef";

class MigrationTest : public ServerTest {
 protected:
  // Three days ago: an entry with two goods (one by address, one by common id) and a report.
  void prepareData() override {
    auto c = db().empty() ? openSqlite(dataDir() + "/gallery.sqlite3") : openPostgres(db());
    std::string schema = kVersion1;
    schema.replace(schema.find("@ID@"), 4, db().empty() ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY");
    c->script(schema);
    int64_t then = nowEpoch() - 3 * 86400;
    c->exec("INSERT INTO users (common_id, user_name, created) VALUES ($1, 'はな', $2)", {kOldKid, then});
    entry_ = c->exec("INSERT INTO entries (table_name, media_id, thumb_id, user_id, common_id, uploader, good, status, "
                     "created, day) VALUES ('alvetta', $1, $2, '', $3, $4, 2, 'visible', $5, $6) RETURNING id",
                     {randomHex128(), randomHex128(), kOldKid, "c:" + kOldKid, then, localDate(then)})
                 .num(0, 0);
    c->exec("INSERT INTO goods (entry_id, voter) VALUES ($1, 'a:127.0.0.1'), ($1, $2)", {entry_, "c:" + kOldKid});
    c->exec("INSERT INTO reports (entry_id, reporter, created) VALUES ($1, 'a:127.0.0.1', $2)", {entry_, then});
  }
  json good(const std::string& commonId) {
    return post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(entry_)}, {"common_id", commonId}});
  }
  int64_t entry_ = 0;
};

TEST_P(MigrationTest, OldRowsKeepTheirMeaningUnderTheNewRules) {
  json info = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", kOldKid}});
  EXPECT_EQ(info["data"]["user_name"], "はな") << info.dump();
  json listed = getInfo("alvetta", "user", 0, 8, {{"common_id", kOldKid}});
  ASSERT_EQ(listed["data"].size(), 1u);
  EXPECT_EQ(listed["data"][0]["good"], 2);

  // The old good of this address counts towards its limit of three.
  EXPECT_EQ(good("")["counted"], false);
  EXPECT_EQ(good(kOldKid)["counted"], false);
  EXPECT_EQ(good(newCommonId())["counted"], true);
  EXPECT_EQ(good(newCommonId())["counted"], true);
  EXPECT_EQ(good(newCommonId())["counted"], false);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"][0]["good"], 4);

  // The old report stays listed, not counting; the old id is three days old, so its report counts.
  post({{"proc", "report"}, {"app_id", "alvetta"}, {"id", std::to_string(entry_)}, {"common_id", kOldKid}},
       "127.0.0.2");
  std::string lines = admin({"reporters", std::to_string(entry_)});
  EXPECT_NE(lines.find("\t-\t127.0.0.1\tdoes not count\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\t" + kOldKid + "\t127.0.0.2\tcounts\n"), std::string::npos) << lines;

  // New rows go in beside the old ones.
  EXPECT_GT(uploadOk("alvetta", {{"common_id", kOldKid}}), entry_);
}

FETELUNE_ON_BOTH_DATABASES(MigrationTest);

}  // namespace
}  // namespace gallery::test
