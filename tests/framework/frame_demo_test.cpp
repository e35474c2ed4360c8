// The frame demo as the hosts start it from the committed library: two scenes switched by library
// buttons, sparkles under the finger, and the panel's fades.
#include <gtest/gtest.h>

#include "framework/CButton.h"
#include "framework/CParticleObject.h"
#include "host/session.h"
#include "runtime/movie_clip.h"

namespace {

struct FrameDemoTest : ::testing::Test {
  void SetUp() override {
    auto started = host::startSession({FETELUNE_SOURCE_DIR "/assets", "", true, std::nullopt});
    ASSERT_TRUE(started) << started.error();
    session = std::move(started).value();
    root = std::dynamic_pointer_cast<rt::MovieClip>(stage().getChildAt(stage().numChildren() - 1));
    ASSERT_TRUE(root);
    ticks(2);
  }
  rt::Stage& stage() { return session->player->stage(); }
  void ticks(int n = 1) {
    for (int i = 0; i < n; ++i) session->player->tick();
  }
  // Taps the centre of a registered button and lets two frames run.
  void tap(const std::string& id) {
    CButton* b = CButton::getByID(id);
    ASSERT_NE(b, nullptr) << id;
    rt::Rect r = b->getBounds(nullptr);
    stage().pointerPress(r.x + r.width / 2, r.y + r.height / 2);
    ticks();
    stage().pointerRelease(r.x + r.width / 2, r.y + r.height / 2);
    ticks(2);
  }
  int particles() const {
    int n = 0;
    for (const auto& c : root->children()) n += dynamic_cast<CParticleObject*>(c.get()) != nullptr;
    return n;
  }

  std::unique_ptr<host::Session> session;
  std::shared_ptr<rt::MovieClip> root;
};

TEST_F(FrameDemoTest, ButtonsSwitchScenesAndTapsBurstIntoSparkles) {
  EXPECT_EQ(root->currentLabel(), "home");
  tap("btnNext");
  EXPECT_EQ(root->currentLabel(), "garden");
  EXPECT_EQ(particles(), 1 + 8);  // one while down, eight at the release
  EXPECT_EQ(CButton::getByID("btnNext"), nullptr);  // left with its scene
  tap("btnBack");
  EXPECT_EQ(root->currentLabel(), "home");
  ticks(20);
  EXPECT_EQ(particles(), 0);
}

TEST_F(FrameDemoTest, ThePanelFadesInAndOutOverTwelveFrames) {
  auto panel = root->child<rt::MovieClip>("panel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->visible());
  CButton* close = CButton::getByID("btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(CButton::isView(close));  // hidden with the panel, so never hit
  tap("btnPanel");
  EXPECT_TRUE(panel->visible());
  EXPECT_GT(panel->alpha(), 0);
  EXPECT_LT(panel->alpha(), 1);
  ticks(12);
  EXPECT_EQ(panel->alpha(), 1);
  tap("btnClose");
  EXPECT_TRUE(panel->visible());
  ticks(12);
  EXPECT_FALSE(panel->visible());
}

}  // namespace
