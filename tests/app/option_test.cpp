// The option panel: the user's name from the server, a new name typed and sent, and the panel's
// scrolling content.
#include <gtest/gtest.h>

#include "app/Sub.h"
#include "app_fixture.h"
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
  rt::Rect box = nameField()->getBounds(nullptr);
  tap(box.x + box.width / 2, box.y + box.height / 2);  // the field takes the focus
  stage().typeText("たろう");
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
  EXPECT_FALSE(tapButton("btnOptionChangeName"));  // hidden: no second post

  ASSERT_TRUE(tapButton("btnOptionBack"));
  openPanel();
  EXPECT_TRUE(change->visible());
}

TEST_F(OptionTest, TheContentScrollsWithTheFingerAndGlidesWithinItsBounds) {
  openPanel();
  auto image = part("option.image");
  const double lowest = 1400 - image->height();
  ASSERT_LT(lowest, 0);  // taller than the panel's window
  drag(384, 700, 0, -40, 5, 0, false);
  EXPECT_DOUBLE_EQ(image->y(), -200);
  drag(384, 900, 0, -100, 3, 0, true);  // a flick upwards: glides on, stops at the bottom
  ticks(60);
  EXPECT_DOUBLE_EQ(image->y(), lowest);
  drag(384, 100, 0, 200, 4, 0, false);
  EXPECT_DOUBLE_EQ(image->y(), 0);  // and at the top
  EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
}

}  // namespace
}  // namespace apptest
