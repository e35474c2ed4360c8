// A database that an earlier server made keeps working: its rows, goods, reports and awards stay,
// and from then on no entry id is given twice.
#include <signal.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "server_fixture.h"

namespace gallery::test {
namespace {

// Starts the server on data/gallery-v1.sql: entries 1 to 3 left, entry 4 (a contest's winner) and
// entry 5 removed, a good and a report from this caller on entry 2.
class OldDatabaseTest : public ServerTest {
 protected:
  void SetUp() override {
    std::ifstream dump(FETELUNE_SOURCE_DIR "/tests/server/data/gallery-v1.sql");
    ASSERT_TRUE(dump);
    std::stringstream sql;
    sql << dump.rdbuf();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir() + "/gallery.sqlite3").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int loaded = sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error);
    std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(loaded, SQLITE_OK) << why;
    ServerTest::SetUp();
  }
};

TEST_P(OldDatabaseTest, KeepsItsRowsAndNeverGivesAnIdAgain) {
  json list = getInfo("alvetta", "new", 0, 8);
  ASSERT_EQ(list["data"].size(), 3u) << list.dump();
  EXPECT_EQ(list["data"][0]["id"], 3);
  EXPECT_EQ(list["data"][1]["id"], 2);
  EXPECT_EQ(list["data"][1]["good"], 1);
  EXPECT_EQ(list["data"][2]["user_name"], "はなこ");
  // Entry 2's good and report are still this caller's.
  EXPECT_EQ(post({{"proc", "good"}, {"app_id", "alvetta"}, {"id", "2"}})["counted"], false);
  EXPECT_NE(admin({"reports"}).find("2\talvetta\tvisible"), std::string::npos);

  // Not 4: that id still names the removed winner in the award list.
  int64_t next = uploadOk("alvetta", {{"user_id", "uid-6"}});
  EXPECT_GT(next, 4);
  json removed = post({{"proc", "remove"}, {"app_id", "alvetta"}, {"id", std::to_string(next)}, {"user_id", "uid-6"}});
  ASSERT_EQ(removed["result"], true) << removed.dump();
  killServer(SIGKILL);
  startServer();
  EXPECT_GT(uploadOk("alvetta"), next);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"].size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Db, OldDatabaseTest, ::testing::Values(Backend::Sqlite), backendName);

}  // namespace
}  // namespace gallery::test
