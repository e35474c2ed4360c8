// The option panel: the user's name from the server, a new name typed and sent, a name that is
// not taken told to the child, and the panel's scrolling content.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "network/Settings.h"
#include "notice_probe.h"
#include "runtime/text_field.h"
#include "service/Contest.h"

namespace apptest {
namespace {

struct OptionTest : AppTest {
  void SetUp() override {
    rememberGuideClosed();
    launchToTitle();
  }
  std::shared_ptr<rt::TextField> nameField() { return part<rt::TextField>("option.image.tfName"); }
  void typeName(const std::string& name) {
    rt::Rect box = nameField()->getBounds(nullptr);
    tap(box.x + box.width / 2, box.y + box.height / 2);  // the field takes the focus
    stage().typeText(name);
  }
  void openPanel() {
    ASSERT_TRUE(tapButton("btnOption"));
    settle();
    ASSERT_TRUE(app().stateIs("option"));
  }
};

TEST_F(OptionTest, TheNameOnTheServerIsShownAndAnEmptyOneChangesNothing) {
  answerOk("getuserinfo", R"("data":{"user_name":""})");
  nameField()->setText("まえの なまえ");
  openPanel();
  EXPECT_EQ(nameField()->text(), "まえの なまえ");

  answerOk("getuserinfo", R"("data":{"user_name":"はなこ"})");
  ASSERT_TRUE(tapButton("btnOptionBack"));
  openPanel();
  EXPECT_EQ(nameField()->text(), "はなこ");
  EXPECT_EQ(requestsOf("getuserinfo").size(), 2u);  // asked each time the panel opens
}

TEST_F(OptionTest, ATypedNameIsSentAndTheServersAnswerKept) {
  answerOk("getuserinfo", R"("data":{"user_name":""})");
  answerOk("setusername", R"("user_name":"たろう")");
  openPanel();
  typeName("たろう");
  EXPECT_EQ(nameField()->text(), "たろう");

  auto change = part("option.image.btnOptionChangeName");
  ASSERT_TRUE(change->visible());
  ASSERT_TRUE(tapButton("btnOptionChangeName"));
  EXPECT_FALSE(change->visible());  // until the panel opens again
  settle();
  auto sent = requestsOf("setusername");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("user_name"), "たろう");
  EXPECT_EQ(sent[0].field("app_id"), "fetelune");
  EXPECT_EQ(Contest::userName(), "たろう");
  EXPECT_EQ(nameField()->text(), "たろう");
  EXPECT_EQ(noticeprobe::shownOn(root()), "");
  EXPECT_FALSE(tapButton("btnOptionChangeName"));  // hidden: no second post

  ASSERT_TRUE(tapButton("btnOptionBack"));
  openPanel();
  EXPECT_TRUE(change->visible());
}

// A name the server turns down, or that cannot reach it: while the answer is on its way けってい
// stays away and nothing is said; then けってい comes back, the typed name stays to be changed,
// the stored one is kept, and the child sees and hears why it was not taken.
struct RefusalCase {
  const char* name;
  bool deadServer;
  nettest::Reply reply;
  const char* sign;  // the name, or the server out of reach
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class NameRefusedTest : public OptionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NameRefusedTest, BringsTheButtonBackAndSaysSo) {
  const RefusalCase& c = GetParam();
  answerOk("getuserinfo", R"("data":{"user_name":"はなこ"})");
  answer("setusername", nettest::Reply(c.reply).heldUntil("name"));
  openPanel();
  ASSERT_EQ(Contest::userName(), "はなこ");
  if (c.deadServer) {
    ASSERT_TRUE(Settings::setServer(nettest::stoppedServerOrigin()));
  }
  typeName("1234");
  app().sound().StopAllSE();
  ASSERT_TRUE(tapButton("btnOptionChangeName"));
  auto change = part("option.image.btnOptionChangeName");
  if (!c.deadServer) {
    ticks(24);
    EXPECT_FALSE(change->visible()) << "the answer is on its way";
    EXPECT_EQ(noticeprobe::shownOn(root()), "");
    server.release("name");
  }
  settle();
  ticks();
  EXPECT_TRUE(change->visible());
  EXPECT_EQ(noticeprobe::shownOn(root()), c.sign);
  auto sound = app().sound().Get(Notice::SOUND);
  EXPECT_TRUE(sound && sound->isPlaying());
  EXPECT_EQ(nameField()->text(), "はなこ1234") << "typed on after the stored name, kept to be changed";
  EXPECT_EQ(Contest::userName(), "はなこ");
  ticks(80);
  EXPECT_EQ(noticeprobe::shownOn(root()), "") << "the sign goes by itself";

  ASSERT_TRUE(tapButton("btnOptionBack"));  // and it is gone with the panel
  EXPECT_EQ(noticeprobe::shownOn(root()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NameRefusedTest,
    ::testing::Values(
        RefusalCase{"Refused", false,
                    nettest::Reply(200, R"({"result":false,"proc":"setusername","text":"name must not contain a number of four or more digits"})"),
                    Notice::NAME_REFUSED},
        RefusalCase{"NoNameInTheAnswer", false, nettest::Reply(200, R"({"result":true,"proc":"setusername"})"),
                    Notice::NAME_REFUSED},
        RefusalCase{"NotAnAnswer", false, nettest::Reply(200, "<html>busy</html>", "text/html"), Notice::OFFLINE},
        RefusalCase{"TransferFails", false, nettest::Reply(502, "down", "text/plain"), Notice::OFFLINE},
        RefusalCase{"DeadServer", true, nettest::Reply(), Notice::OFFLINE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionTest, TheContentScrollsWithTheFingerAndGlidesWithinItsBounds) {
  openPanel();
  auto image = part("option.image");
  const double lowest = 1400 - image->height();
  ASSERT_LT(lowest, 0);  // taller than the panel's window
  drag(384, 700, 0, -40, 5, 0, false);
  EXPECT_DOUBLE_EQ(image->y(), -200);
  drag(384, 900, 0, -250, 3, 0, true);  // a flick upwards: glides on, stops at the bottom
  ticks(60);
  EXPECT_DOUBLE_EQ(image->y(), lowest);
  drag(384, 100, 0, 200, 4, 0, true);  // a flick downwards: at the top
  ticks(60);
  EXPECT_DOUBLE_EQ(image->y(), 0);
  EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
}

}  // namespace
}  // namespace apptest
