// Common ids and names: getcommonid, getuserinfo, setusername.
#include "server_fixture.h"
#include "text.h"

namespace gallery::test {
namespace {

using IdentityTest = ServerTest;

TEST_P(IdentityTest, CommonIdsAreFreshUnguessableAndFollowLinkedUserIds) {
  std::string a = newCommonId(), b = newCommonId();
  EXPECT_TRUE(isHex32(a)) << a;
  EXPECT_NE(a, b);
  // The two calls above passed no user ids and so had nothing to match on; this one links two
  // pairs, which the lookups below depend on.
  std::string linked = newCommonId({{"alvetta", "kid-1"}, {"delphira", "kid-1d"}});
  EXPECT_NE(linked, a);
  // Any one of the sub-games' user ids already linked finds the same common id again.
  EXPECT_EQ(newCommonId({{"delphira", "kid-1d"}}), linked);
  // One pair is unknown and the other known: the known one decides the answer even though it comes
  // second. This call must run before the next, which finds "new-id" only because it was linked
  // here.
  EXPECT_EQ(newCommonId({{"brisomel", "new-id"}, {"alvetta", "kid-1"}}), linked);
  EXPECT_EQ(newCommonId({{"brisomel", "new-id"}}), linked);  // and that new id was linked too
  // The same user id in another table is another user.
  EXPECT_NE(newCommonId({{"corvanti", "kid-1"}}), linked);
}

TEST_P(IdentityTest, RefusesAnotherAppAndBadIds) {
  json a = post({{"proc", "getcommonid"}, {"app_id", "other"}});
  EXPECT_EQ(a["result"], false);
  EXPECT_EQ(a["proc"], "getcommonid");
  EXPECT_FALSE(a.value("text", "").empty());
  // The app id is the accepted one here, so the refusal comes down to the control byte 0x01 after
  // the "a".
  a = post({{"proc", "getcommonid"}, {"app_id", "fetelune"}, {"alvetta", std::string("a\x01", 2)}});
  EXPECT_EQ(a["result"], false);
}

TEST_P(IdentityTest, NamesAreSetTrimmedAndReadBack) {
  std::string cid = newCommonId();
  json info = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", cid}});
  ASSERT_EQ(info["result"], true) << info.dump();
  EXPECT_EQ(info["data"]["user_name"], "");
  // The name starts with an ideographic space (U+3000) and ends with an ASCII one, so trimming has
  // to know both. The reply carries the trimmed name, not the one sent.
  json set = post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", "　はなこ "}});
  ASSERT_EQ(set["result"], true) << set.dump();
  EXPECT_EQ(set["user_name"], "はなこ");
  info = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", cid}});
  EXPECT_EQ(info["data"]["user_name"], "はなこ");
  // Three emoji held together by two zero-width joiners, then an inner space: the name must come
  // back byte for byte, since dropping a joiner would split the family into separate people.
  std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467 はな";
  set = post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", family}});
  ASSERT_EQ(set["result"], true) << set.dump();
  info = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", cid}});
  EXPECT_EQ(info["data"]["user_name"], family);
}

TEST_P(IdentityTest, NameRefusalsChangeNothing) {
  std::string cid = newCommonId();
  post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", "ゆめ"}});
  // Among these are a name of 21 characters, an ideographic full stop standing in for the dot of a
  // domain, circled digits in place of plain ones, and U+3164, which shows as blank though it is
  // not a space.
  for (std::string bad : std::vector<std::string>{"", "kid@example.jp", "0901234", "https://x.jp", "あいうえおかきくけこさしすせそたちつてとな",
                          std::string("a\x07", 2), "hana。com", "①②③④", "\u3164"}) {
    json a = post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", bad}});
    EXPECT_EQ(a["result"], false) << bad;
    EXPECT_FALSE(a.value("text", "").empty());
  }
  json info = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", cid}});
  EXPECT_EQ(info["data"]["user_name"], "ゆめ");
}

TEST_P(IdentityTest, NamingNeedsAKnownCommonId) {
  // The second id has the right form, 32 hex digits, so only a lookup can refuse it.
  for (std::string cid : std::vector<std::string>{"", "0123456789abcdef0123456789abcdef", "' OR '1'='1"}) {
    json a = post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", cid}, {"user_name", "ken"}});
    EXPECT_EQ(a["result"], false) << cid;
    json b = post({{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", cid}});
    EXPECT_EQ(b["result"], false) << cid;
    EXPECT_EQ(b["proc"], "getuserinfo");
  }
}

TEST_P(IdentityTest, UnknownAndMissingProcsAnswerFailure) {
  json a = post({{"proc", "dropall"}});
  EXPECT_EQ(a["result"], false);
  EXPECT_EQ(a["proc"], "dropall");
  EXPECT_EQ(a["text"], "unknown proc");
  EXPECT_EQ(post({{"app_id", "alvetta"}})["result"], false);
}

FETELUNE_ON_BOTH_DATABASES(IdentityTest);

}  // namespace
}  // namespace gallery::test
