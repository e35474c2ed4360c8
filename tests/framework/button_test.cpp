// Touch buttons: ids and options from instance names, the registry, hit tests through the tree,
// and the presses, releases and slide-offs that the application frame drives.
#include "frame_fixture.h"
#include "runtime/library.h"

namespace {

using frame_test::App;
using frame_test::FrameTest;
using frame_test::ManualClock;
using frame_test::Sub;
using Strings = std::vector<std::string>;

// Six frames with three labelled stretches: "up" on frame 1, "trigger" from 2 and "release" from
// 4. The feedback test reads these labels back through currentLabel().
std::shared_ptr<const rt::ClipDef> buttonDef() {
  auto def = std::make_shared<rt::ClipDef>();
  def->symbol = "TestButton";
  def->totalFrames = 6;
  def->labels = {{1, "up"}, {2, "trigger"}, {4, "release"}};
  return def;
}

// A button drawn as a square of side 100 at (x, y) of its parent.
std::shared_ptr<CButton> makeButton(const std::string& name, rt::Container* parent = nullptr,
                                    double x = 0, double y = 0, bool noRegister = false) {
  // The shape is drawn and the position set after construction, so the name alone decides id and
  // options. Without a parent the returned pointer is the sole owner, and dropping it destroys the
  // button.
  auto b = std::make_shared<CButton>(rt::ClipInit{buttonDef(), name}, noRegister);
  b->graphics().beginFill(0xFF336699);
  b->graphics().drawRect(0, 0, 100, 100);
  b->setPosition(x, y);
  if (parent) parent->addChild(b);
  return b;
}

// The ids in registry order, which is the order the tests below compare against.
Strings ids() {
  Strings out;
  for (const CButton* b : CButton::list()) out.push_back(b->id());
  return out;
}

// The application frame writes to the fixture's log with an empty prefix, so its lines appear
// bare. tap() runs no frame between press and release; tests that need one call ticks()
// themselves.
struct ButtonTest : FrameTest {
  App app{top, log, ""};
  void tap(double x, double y) {
    player.stage().pointerPress(x, y);
    player.stage().pointerRelease(x, y);
  }
};

// ---- names ----

struct NameCase {
  std::string name, id;
  bool action, change;
  Strings tag;
};

// The text before the first underscore is read as option letters, a second underscore cuts off the
// rest, and each $ starts a tag. So "c_btnShop$3$red" gives id btnShop, change set, and the tags 3
// and red, while a bare trailing $ still yields one empty tag.
TEST(ButtonName, IdOptionsAndTagsComeFromTheInstanceName) {
  const NameCase cases[] = {
      {"a_btnOption", "btnOption", true, false, {}},
      {"btnOptionBack", "btnOptionBack", false, false, {}},
      {"ca_btnGo", "btnGo", true, true, {}},
      {"xyz_btnPlain", "btnPlain", false, false, {}},
      {"a_btnFirst_dropped_too", "btnFirst", true, false, {}},
      {"c_btnShop$3$red", "btnShop", false, true, {"3", "red"}},
      {"btnPage$2", "btnPage", false, false, {"2"}},
      {"_btnNoOptions", "btnNoOptions", false, false, {}},
      {"a_", "", true, false, {}},
      {"btn$", "btn", false, false, {""}},
  };
  for (const auto& c : cases) {
    // Destroyed at the end of each round, so no entry is left in the shared registry for later
    // cases.
    auto b = makeButton(c.name);
    EXPECT_EQ(b->id(), c.id) << c.name;
    EXPECT_EQ(b->action, c.action) << c.name;
    EXPECT_EQ(b->change, c.change) << c.name;
    EXPECT_EQ(b->tag(), c.tag) << c.name;
  }
}

TEST(ButtonName, FrontInsertedButtonsComeFirstNewestFirst) {
  // The letter p puts a button at the front, the others go to the back: x1, then y1 x1, then y1 x1
  // x2, then y2 y1 x1 x2.
  auto b1 = makeButton("x1"), b2 = makeButton("p_y1"), b3 = makeButton("x2"),
       b4 = makeButton("ap_y2");
  EXPECT_EQ(ids(), (Strings{"y2", "y1", "x1", "x2"}));
  b2.reset();  // a destroyed button leaves the registry
  EXPECT_EQ(ids(), (Strings{"y2", "x1", "x2"}));
}

// The name carries the letter a, yet action stays false: without registration the name is not
// parsed at all. The empty-list check also needs earlier tests to have released their buttons.
TEST(ButtonName, NoRegisterGivesNoIdAndNoEntry) {
  auto b = makeButton("a_btnHidden", nullptr, 0, 0, true);
  EXPECT_EQ(b->id(), "");
  EXPECT_FALSE(b->action);
  EXPECT_TRUE(CButton::list().empty());
}

TEST(ButtonName, LookupsByIdAndIndex) {
  // All three are held so that the registry has indices 0 to 2, which makes -1 and 3 the nearest
  // ones outside. For the shared id the earlier entry wins, and getByID finds it although it has
  // no parent.
  auto first = makeButton("a_same"), second = makeButton("same"), other = makeButton("other");
  EXPECT_EQ(CButton::getByID("same"), first.get());
  EXPECT_EQ(CButton::getByID("none"), nullptr);
  EXPECT_EQ(CButton::get(-1), nullptr);
  EXPECT_EQ(CButton::get(3), nullptr);
}

// ---- visibility ----

TEST_F(ButtonTest, IsViewNeedsShownAncestorsUpToTheStage) {
  auto panel = std::make_shared<rt::Sprite>();
  top->addChild(panel);
  auto b = makeButton("btn", panel.get());
  auto loose = makeButton("loose");

  EXPECT_TRUE(CButton::isView(b.get()));
  EXPECT_TRUE(CButton::isView(top.get()));  // its parent is the stage
  EXPECT_TRUE(CButton::isView(top.get(), false));
  EXPECT_FALSE(CButton::isView(nullptr));
  EXPECT_FALSE(CButton::isView(loose.get()));
  EXPECT_FALSE(CButton::isView(&player.stage()));

  b->setVisible(false);
  EXPECT_FALSE(CButton::isView(b.get()));
  EXPECT_TRUE(CButton::isView(b.get(), false));  // only its own visibility is ignored
  // Index 0 is the button, registered before loose. get() applies the same visibility test as
  // isView, so a hidden button reads as null unless the second argument is false.
  EXPECT_EQ(CButton::get(0), nullptr);
  EXPECT_EQ(CButton::get(0, false), b.get());
  b->setVisible(true);

  top->setVisible(false);  // an invisible ancestor, two levels up
  EXPECT_FALSE(CButton::isView(b.get()));
  EXPECT_FALSE(CButton::isView(b.get(), false));
  EXPECT_FALSE(b->hitCheck(50, 50));
  top->setVisible(true);
  EXPECT_TRUE(b->hitCheck(50, 50));
}

TEST_F(ButtonTest, HitCheckTestsTheDrawnShapeInStageCoordinates) {
  auto panel = std::make_shared<rt::Sprite>();
  panel->setPosition(200, 300);
  panel->setScale(2);
  top->addChild(panel);
  auto b = std::make_shared<CButton>(rt::ClipInit{buttonDef(), "round"});
  b->graphics().beginFill(0xFF000000);
  b->graphics().drawCircle(50, 50, 50);
  panel->addChild(b);
  EXPECT_TRUE(b->hitCheck(300, 400));    // the centre, (50, 50) scaled by 2 from (200, 300)
  // In the button's own coordinates this is (2.5, 2.5), about 67 from the centre of a circle of
  // radius 50.
  EXPECT_FALSE(b->hitCheck(205, 305));   // inside the bounding box, outside the circle
  EXPECT_FALSE(b->hitCheck(150, 350));   // left of the panel
}

// ---- presses and releases ----

struct OverlapCase {
  // What the release handler answers for "under"; true ends the release reports there.
  bool earlierTakes;
  Strings reports;
};

// The squares cover 0 to 100 and 50 to 150, so (75, 75) lies in both. Taking the release stops
// later reports but not the unpressing: "over" comes up in both rounds.
TEST_F(ButtonTest, OverlappingButtonsAreAllPressedAndReportedUpToTheFirstTaker) {
  for (const auto& c : {OverlapCase{true, {"trigger under", "trigger over", "release under"}},
                        OverlapCase{false, {"trigger under", "trigger over", "release under",
                                            "release over"}}}) {
    log.clear();
    auto under = makeButton("under", top.get(), 0, 0);
    auto over = makeButton("over", top.get(), 50, 50);
    auto apart = makeButton("apart", top.get(), 400, 400);
    app.onRelease = [&](CButton& b) { return b.id() == "under" && c.earlierTakes; };
    player.stage().pointerPress(75, 75);
    EXPECT_TRUE(under->down() && over->down());
    EXPECT_FALSE(apart->down());
    player.stage().pointerRelease(75, 75);
    EXPECT_FALSE(under->down() || over->down());
    Strings reports;
    // Keeps the lines that begin with trigger or release, leaving out the frame's own down and up.
    for (const auto& l : log)
      if (l.rfind("trigger", 0) == 0 || l.rfind("release", 0) == 0) reports.push_back(l);
    EXPECT_EQ(reports, c.reports);
    // The parent shares ownership, so without this the first round's buttons would stay registered
    // and be hit again in the second.
    top->removeChildren();
  }
}

// Once slid off, the button is out of this touch: moving back neither presses it again nor earns a
// release. The final "up" is the application's own line.
TEST_F(ButtonTest, SlidingOffUnpressesSilentlyAndComingBackReportsNothing) {
  auto b = makeButton("a_btn", top.get(), 0, 0);
  player.stage().pointerPress(50, 50);
  ticks();
  EXPECT_TRUE(b->down());
  EXPECT_DOUBLE_EQ(b->scaleX(), 1.05);
  player.stage().pointerMove(300, 50);
  ticks();
  EXPECT_FALSE(b->down());
  EXPECT_DOUBLE_EQ(b->scaleX(), 1);
  player.stage().pointerMove(50, 50);
  ticks();
  player.stage().pointerRelease(50, 50);
  EXPECT_EQ(log, (Strings{"down", "trigger btn", "up"}));
}

// A button joins a touch at the press, so one that is merely under the pointer at the end gets
// neither trigger nor release.
TEST_F(ButtonTest, ATouchThatEndsOnAButtonWithoutStartingThereReportsNothing) {
  auto b = makeButton("btn", top.get(), 0, 0);
  player.stage().pointerPress(300, 300);
  ticks();
  player.stage().pointerMove(50, 50);
  ticks();
  player.stage().pointerRelease(50, 50);
  EXPECT_EQ(log, (Strings{"down", "up"}));
}

// The press and release are both reported although no frame ran between them, and one frame later
// the trigger and release flags are down again.
TEST_F(ButtonTest, ATouchBetweenTwoFramesStillPressesAndReleases) {
  auto b = makeButton("btn", top.get(), 0, 0);
  ticks();
  tap(10, 10);
  ticks();
  EXPECT_EQ(log, (Strings{"down", "trigger btn", "up", "release btn"}));
  EXPECT_FALSE(app.mouseTrigger() || app.mouseRelease());
}

// All three squares would contain (10, 10), so position is not what keeps them out. The loose one
// is registered but has no parent.
TEST_F(ButtonTest, HiddenUnregisteredAndLooseButtonsAreNeverHit) {
  auto hidden = makeButton("hidden", top.get());
  hidden->setVisible(false);
  auto unregistered = makeButton("a_quiet", top.get(), 0, 0, true);
  auto loose = makeButton("loose");
  tap(10, 10);
  EXPECT_EQ(log, (Strings{"down", "up"}));
  EXPECT_FALSE(unregistered->down());
}

// Both frames write to one log, the sub-game's lines marked "sub ". A single unprefixed trigger
// line shows that the sub-game frame did not handle the button a second time.
TEST_F(ButtonTest, ASubGameFrameLeavesButtonsAlone) {
  auto subTop = frame_test::makeTop();
  top->addChild(subTop);
  Sub sub(subTop, log, "sub ");
  auto b = makeButton("btn", subTop.get());
  player.stage().pointerPress(10, 10);
  EXPECT_EQ(log, (Strings{"down", "trigger btn", "sub down"}));  // only the application's
  player.stage().pointerRelease(10, 10);
  EXPECT_EQ(log.back(), "sub up");
}

TEST_F(ButtonTest, FeedbackByScaleAndByTimelineLabels) {
  auto scaled = makeButton("a_scaled", top.get(), 0, 0);
  // Uneven scales show that the press multiplies each axis by 1.05 instead of setting a fixed
  // size: 2 becomes 2.1 and 0.5 becomes 0.525. The release must restore both exactly, as those
  // checks allow no rounding.
  scaled->setScaleX(2);
  scaled->setScaleY(0.5);
  auto labelled = makeButton("c_labelled", top.get(), 300, 0);
  player.stage().pointerPress(10, 10);
  EXPECT_DOUBLE_EQ(scaled->scaleX(), 2.1);
  EXPECT_DOUBLE_EQ(scaled->scaleY(), 0.525);
  player.stage().pointerRelease(10, 10);
  EXPECT_EQ(scaled->scaleX(), 2);
  EXPECT_EQ(scaled->scaleY(), 0.5);

  player.stage().pointerPress(310, 10);
  EXPECT_EQ(labelled->currentLabel(), "trigger");
  EXPECT_TRUE(labelled->isPlaying());
  player.stage().pointerRelease(310, 10);
  EXPECT_EQ(labelled->currentLabel(), "release");
  EXPECT_EQ(labelled->scaleX(), 1);  // no scaling without "a"
}

TEST_F(ButtonTest, DownTimeRunsWhileHeldAndStopsAtTheRelease) {
  ManualClock clock;
  clock.set(1000);
  auto b = makeButton("btn", top.get());
  player.stage().pointerPress(10, 10);
  EXPECT_EQ(b->triggerTime(), 1000);
  clock.set(1100);
  ticks();
  EXPECT_EQ(b->downTime(), 100);
  clock.set(1250);
  // No frame runs between setting the clock and the release, so the release itself must take the
  // final time: 1250 - 1000 = 250. The later frame at 2000 must leave it there.
  player.stage().pointerRelease(10, 10);
  EXPECT_EQ(b->downTime(), 250);
  clock.set(2000);
  ticks();
  EXPECT_EQ(b->downTime(), 250);
}

// The test still holds the button, so it is the frame's pass, not destruction, that drops the
// entry. Adding it back to the tree does not register it again, and the tap passes it by.
TEST_F(ButtonTest, AButtonThatLeftTheTreeLeavesTheRegistryForGood) {
  auto b = makeButton("btn", top.get());
  auto stays = makeButton("stays", top.get(), 300, 0);
  top->removeChild(b.get());
  EXPECT_EQ(ids(), (Strings{"btn", "stays"}));  // until the next frame's pass
  ticks();
  EXPECT_EQ(ids(), (Strings{"stays"}));
  top->addChild(b);
  ticks();
  tap(10, 10);
  EXPECT_EQ(ids(), (Strings{"stays"}));
  EXPECT_EQ(log, (Strings{"down", "up"}));
}

// The registry shrinks while the releases are being reported. The walk must neither touch the
// destroyed second button nor skip or repeat the third.
TEST_F(ButtonTest, AReleaseHandlerMayRemoveOtherButtons) {
  auto first = makeButton("first", top.get());
  auto second = makeButton("second", top.get());
  auto third = makeButton("third", top.get());
  app.onRelease = [&](CButton& b) {
    if (b.id() == "first") {
      // The parent and the local pointer both own the button, so both must let go before it is
      // destroyed.
      top->removeChild(second.get());
      second.reset();  // destroyed: out of the registry at once
    }
    // Not taken, so the reports go on to the buttons after this one.
    return false;
  };
  tap(10, 10);
  EXPECT_EQ(log, (Strings{"down", "trigger first", "trigger second", "trigger third", "up",
                          "release first", "release third"}));
}

// ---- from the library ----

TEST_F(ButtonTest, LibraryClipsWithTheButtonBaseAreMadeAsButtons) {
  rt::Library lib;
  // Ties the base name used in the clip text to the C++ class, so that placing an OkButton
  // constructs a CButton with the instance name as its source of id, options and tags.
  lib.bind<CButton>("CButton");
  ASSERT_TRUE(lib.loadText(R"(clip OkButton base=CButton
  shape
    fill solid #FF8800
    rect 0 0 120 60
  end
  text name=msg text=OK width=120 height=60
end
clip Panel
  place name=a_btnOk$main symbol=OkButton x=10 y=20
end
)",
                           "test.clips"))
      << lib.errors().front();
  auto panel = std::dynamic_pointer_cast<rt::MovieClip>(lib.create("Panel"));
  top->addChild(panel);
  CButton* ok = CButton::getByID("btnOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->action);
  EXPECT_EQ(ok->tag(), (Strings{"main"}));
  ASSERT_NE(ok->msg, nullptr);
  EXPECT_EQ(ok->msg->text(), "OK");
  // The button covers 10 to 130 by 20 to 80, so this point is (50, 20) inside it.
  tap(60, 40);
  EXPECT_EQ(log, (Strings{"down", "trigger btnOk", "up", "release btnOk"}));
}

}  // namespace
