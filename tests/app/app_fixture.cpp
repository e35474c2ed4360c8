/*
 * Drives the app through launch, play and shutdown for the tests. launch builds library, player
 * and root clip in the order they depend on each other, and quit takes them down in reverse. The
 * input helpers feed the stage and advance frames through ticks, and opening a sub-game is built
 * on the same taps. The server's answers are held from construction on, until settle or quit lets
 * them through.
 */
#include "app_fixture.h"

#include "app/AppLibrary.h"
#include "app/AppMain.h"
#include "core/SaveData.h"

namespace apptest {

AppTest::AppTest() { holdAnswers(); }

AppTest::~AppTest() { quit(); }

void AppTest::launch(std::uint64_t seed) {
  quit();
  library = std::make_unique<rt::Library>();
  bindAppLibrary(*library);
  bool ok = library->loadDirectory(FETELUNE_SOURCE_DIR "/assets") && library->validate();
  EXPECT_TRUE(ok) << ::testing::PrintToString(library->errors());
  // Made current before the player and root clip exist; quit clears it again before the library is
  // freed.
  rt::Library::setCurrent(library.get());
  rt::Player::Options options;
  options.seed = seed;
  player = std::make_unique<rt::Player>(options);
  root_ = library->createAs<rt::MovieClip>(APP_ROOT_SYMBOL);
  ASSERT_TRUE(root_);
  stage().addChild(root_);
}

void AppTest::quit() {
  // Without a player there is nothing to undo, so the destructor may follow an explicit quit.
  if (!player) return;
  deliverAnswers();  // to the app that asked
  AppMain::destroy();
  root_ = nullptr;
  player.reset();
  rt::Library::setCurrent(nullptr);
  library.reset();
}

void AppTest::launchToTitle(std::uint64_t seed) {
  launch(seed);
  ticks(3);  // frame 2 makes the application, its first frame asks for the title
  ASSERT_NE(AppMain::ins(), nullptr);
  ASSERT_EQ(app().scene(), AppMain::SCENE_TITLE);
}

void AppTest::rememberGuideClosed() {
  SaveData save(SaveData::DIR_LIBRARY, "fetelune.sav");
  save.data()["optionGuide"] = true;
  save.write();
}

void AppTest::ticks(int n) {
  for (int i = 0; i < n; ++i) player->tick();
}

void AppTest::tap(double x, double y) {
  stage().pointerPress(x, y);
  ticks();
  stage().pointerRelease(x, y);
  ticks();
}

bool AppTest::tapButton(const std::string& id) {
  for (CButton* b : CButton::list()) {
    if (b->id() != id || !CButton::isView(b)) continue;
    rt::Rect r = b->getBounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    return true;
  }
  return false;
}

void AppTest::drag(double x, double y, double dx, double dy, int frames, int still, bool liftAhead) {
  stage().pointerPress(x, y);
  ticks();
  for (int i = 0; i < frames; ++i) {
    x += dx;
    y += dy;
    stage().pointerMove(x, y);
    ticks();
  }
  for (int i = 0; i < still; ++i) ticks();
  // The lift lands one step on with no move or frame before it: from x 400 with dx -76 and two
  // frames, the pointer moves to 324 and 248 and lifts at 172.
  if (liftAhead) {
    x += dx;
    y += dy;
  }
  stage().pointerRelease(x, y);
  ticks();
}

void AppTest::settle() {
  // A failed delivery marks the test as failed but does not end it.
  EXPECT_TRUE(deliverAnswers());
  ticks();
}

void AppTest::focusShop(int k) {
  part("shopButtons")->setX(AppMain::IMAGE_CENTER - AppMain::IMAGE_INTERVAL * k);
  app().sub().subId = k;
}

SubGameShell& AppTest::openSubGame(int k) {
  focusShop(k);
  tap(384, 600);
  ticks(2);  // the sub-game's clip builds its scene class, whose first frame asks for its title
  EXPECT_NE(running(), nullptr) << "sub-game " << k;
  EXPECT_EQ(running()->scene(), SubGameShell::SCENE_TITLE);
  return *running();
}

// Null when no scene is open or the open one is not a SubGameShell.
SubGameShell* AppTest::running() { return dynamic_cast<SubGameShell*>(app().sub().scene.get()); }

}  // namespace apptest
