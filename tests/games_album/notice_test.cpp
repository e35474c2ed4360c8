// The signs that tell the child how something went, from the committed clip library: every kind
// the code names has its own card, a brief sign leaves by itself and a lasting one stays, a new
// sign takes the old one's place, and only failures sound. A sheet of every card goes to the
// build folder's screens/album.
#include <gtest/gtest.h>

#include <algorithm>

#include "album_fixture.h"
#include "app/AppMain.h"
#include "notice_probe.h"
#include "utils/Notice.h"

namespace albumtest {
namespace {

struct Kind {
  const char* name;
  bool failure;
};

constexpr Kind KINDS[] = {{Notice::NOT_SAVED, true}, {Notice::UPLOAD_FAILED, true}, {Notice::OFFLINE, true},
                          {Notice::FAILED, true},    {Notice::NAME_REFUSED, true},  {Notice::EMPTY, false},
                          {Notice::EMPTY_OWN, false}};

class NoticeTest : public AlbumTest {
 protected:
  NoticeTest() { launch(); }
  std::shared_ptr<rt::MovieClip> screen() { return std::static_pointer_cast<rt::MovieClip>(player->stage().getChildAt(0)); }
  bool sounded() {
    auto se = AppMain::ins()->sound().Get(Notice::SOUND);
    return se && se->isPlaying();
  }
};

TEST_F(NoticeTest, EveryKindHasItsCardAndOnlyFailuresSound) {
  std::vector<int> seen;
  for (const Kind& k : KINDS) {
    SCOPED_TRACE(k.name);
    AppMain::ins()->sound().StopAllSE();
    Notice notice;
    notice.tell(screen(), k.name, {384, 512}, &AppMain::ins()->sound(), true);
    ticks(8);
    EXPECT_EQ(notice.shown(), k.name);
    EXPECT_EQ(noticeprobe::shownOn(*screen()), k.name);
    auto card = screen()->childAt<rt::MovieClip>(std::string(Notice::SYMBOL) + ".card");
    ASSERT_TRUE(card);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), card->currentFrame()), 0) << "a card of its own";
    seen.push_back(card->currentFrame());
    EXPECT_EQ(sounded(), k.failure);
    shot(std::string("notice-") + k.name + ".png");
    notice.hide();
    EXPECT_EQ(notice.shown(), "");
    EXPECT_EQ(noticeprobe::shownOn(*screen()), "");
  }
}

TEST_F(NoticeTest, ABriefSignLeavesByItselfALastingOneStaysAndANewOneTakesTheOldOnesPlace) {
  Notice notice;
  notice.tell(screen(), Notice::NOT_SAVED, {384, 512});
  const int before = screen()->numChildren();
  ticks(60);
  EXPECT_EQ(notice.shown(), Notice::NOT_SAVED);  // some two and a half seconds: still there
  ticks(20);
  EXPECT_EQ(notice.shown(), "");

  notice.tell(screen(), Notice::OFFLINE, {384, 512}, nullptr, true);
  EXPECT_EQ(screen()->numChildren(), before) << "the old sign made way";
  ticks(240);
  EXPECT_EQ(notice.shown(), Notice::OFFLINE);
  notice.tell(screen(), Notice::EMPTY, {384, 512});
  EXPECT_EQ(notice.shown(), Notice::EMPTY);
  EXPECT_EQ(screen()->numChildren(), before);
}

}  // namespace
}  // namespace albumtest
