// The title's contest badge: the shop of the running contest comes into focus with its end date.
#include <gtest/gtest.h>

#include "app/AppMain.h"
#include "app_fixture.h"
#include "runtime/text_field.h"

namespace apptest {
namespace {

// Leaves the launch to each test, because the contest answer has to be set up first.
struct ContestBadgeTest : AppTest {
  void SetUp() override { rememberGuideClosed(); }
  // The raw strings break off inside the JSON quotes, so table and end are pasted in unescaped and
  // must not contain quotes or backslashes.
  void announce(const std::string& table, const std::string& end) {
    answerOk("getcontest", R"("exists":true,"data":{"id":5,"table_name":")" + table +
                               R"(","title":"はるの コンテスト","url":"","start_time":"2025-03-01 00:00:00","end_time":")" +
                               end + R"("})");
  }
  std::shared_ptr<rt::Container> badge(int k) {
    return part<rt::Container>("shopButtons.btn" + std::to_string(k) + ".contest");
  }
};

// The table corvanti belongs to shop 2. Its end, 2025-03-31, is shown as month and day without a
// leading zero, 3/31, and the other three badges stay hidden.
TEST_F(ContestBadgeTest, TheContestsShopShowsItsEndDateAndComesIntoFocus) {
  announce("corvanti", "2025-03-31 23:59:59");
  launchToTitle(5);
  settle();
  EXPECT_EQ(app().sub().subId, 2);
  ASSERT_TRUE(badge(2)->visible());
  EXPECT_EQ(badge(2)->child<rt::TextField>("msg")->text(), "3/31まで");
  for (int k : {0, 1, 3}) EXPECT_FALSE(badge(k)->visible()) << k;
}

TEST_F(ContestBadgeTest, AContestOfAnUnknownTableChangesNothing) {
  announce("elsewhere", "2025-03-31 23:59:59");
  launchToTitle(5);
  // Noted before settle lets the contest answer in, so that the comparison afterwards would show a
  // moved focus.
  const int shop = app().sub().subId;
  settle();
  ticks(5);
  EXPECT_EQ(app().sub().subId, shop);
  for (int k = 0; k < AppMain::SUB_NUM; ++k) EXPECT_FALSE(badge(k)->visible()) << k;
}

// An end that is no date costs only the label: the focus still goes to shop 0 and its badge
// appears.
TEST_F(ContestBadgeTest, AnUnreadableEndDateShowsTheBadgeWithoutOne) {
  announce("alvetta", "soon");
  launchToTitle(5);
  settle();
  EXPECT_EQ(app().sub().subId, 0);
  ASSERT_TRUE(badge(0)->visible());
  EXPECT_EQ(badge(0)->child<rt::TextField>("msg")->text(), "");
}

}  // namespace
}  // namespace apptest
