// Opening links: only web addresses, only past the parental gate, and through a program started
// without a shell.
#include "runtime/browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/event.h"
#include "runtime/parental_gate.h"
#include "runtime/player.h"
#include "recording_program.h"
#include "scripted_server.h"

namespace {

// Press and release at the same point, which the gate's keypad takes as one key pressed.
void tap(rt::Stage& stage, rt::Point p) {
  stage.pointerPress(p.x, p.y);
  stage.pointerRelease(p.x, p.y);
}

// Answers through the on-screen keypad, one tap for each digit and then "ok". The value must have
// at most three digits, since the entry takes no more.
void typeAnswer(rt::Stage& stage, const rt::ParentalGate& gate, int value) {
  for (char c : std::to_string(value)) tap(stage, gate.keyCentre(std::string(1, c)));
  tap(stage, gate.keyCentre("ok"));
}

// Gives each test its own player and a browser that only records addresses. The two counters stand
// for the app: they grow only when input gets past the gate to the stage's listeners.
class BrowserTest : public ::testing::Test {
 protected:
  // The members declared further down are already built when this body runs, so the player and the
  // browser can be used here.
  BrowserTest() {
    rt::setBrowserBackend(browser);
    player.stage().addEventListener(rt::events::MOUSE_UP, [this](rt::Event&) { ++appTaps; });
    player.stage().addEventListener(rt::events::KEY_DOWN, [this](rt::Event&) { ++appKeys; });
  }
  // The backend is set for the whole process, so a fresh recorder replaces this test's own one
  // when it ends.
  ~BrowserTest() override { rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>()); }

  // A true result means that the gate is now shown, not that the link has been opened; that waits
  // for the answer.
  std::shared_ptr<rt::ParentalGate> openGate(const std::string& url) {
    EXPECT_TRUE(rt::openInBrowser(url));
    auto gate = rt::shownParentalGate();
    EXPECT_NE(gate, nullptr);
    return gate;
  }

  rt::Player player;
  std::shared_ptr<rt::RecordingBrowser> browser = std::make_shared<rt::RecordingBrowser>();
  int appTaps = 0, appKeys = 0;
};

// While the gate is up it is the stage's modal and its topmost child, so it gets the taps and the
// app gets none. The right answer opens the link once and takes the gate down, after which a tap
// reaches the app again. The shared pointer held here keeps the gate alive, so it can still be
// asked whether it is on the stage.
TEST_F(BrowserTest, RightAnswerOpensTheLink) {
  auto gate = openGate("https://example.org/app?id=1");
  EXPECT_EQ(player.stage().modal(), gate.get());
  EXPECT_EQ(player.stage().getChildAt(player.stage().numChildren() - 1), gate) << "on top of everything";
  EXPECT_TRUE(browser->opened().empty()) << "nothing opens before the answer";
  typeAnswer(player.stage(), *gate, gate->answer());
  EXPECT_EQ(browser->opened(), std::vector<std::string>{"https://example.org/app?id=1"});
  EXPECT_EQ(rt::shownParentalGate(), nullptr);
  EXPECT_EQ(player.stage().modal(), nullptr);
  EXPECT_FALSE(gate->onStage());
  EXPECT_EQ(appTaps, 0) << "taps on the gate never reach the app";
  tap(player.stage(), {10, 10});
  EXPECT_EQ(appTaps, 1) << "the app has its input back";
}

TEST_F(BrowserTest, WrongAnswerAsksAnotherQuestion) {
  auto gate = openGate("http://example.org/");
  std::string first = gate->question();
  // One more than the answer is at most 100, which still fits the three-digit entry.
  int wrong = gate->answer() + 1;
  typeAnswer(player.stage(), *gate, wrong);
  EXPECT_TRUE(browser->opened().empty());
  EXPECT_TRUE(gate->retrying());
  EXPECT_TRUE(gate->onStage());
  EXPECT_EQ(gate->entered(), "");
  // A wrong try empties the entry and leaves the gate open. The answer is read from the gate
  // again, not reused, because it belongs to the question shown now.
  typeAnswer(player.stage(), *gate, gate->answer());
  EXPECT_EQ(browser->opened().size(), 1u);
}

// The fourth digit is dropped, not shifted in: 1, 2, 3, 4 leaves "123".
TEST_F(BrowserTest, KeypadEditsTheEntry) {
  auto gate = openGate("http://example.org/");
  auto& s = player.stage();
  for (const char* k : {"1", "2", "3", "4"}) tap(s, gate->keyCentre(k));
  EXPECT_EQ(gate->entered(), "123") << "three digits at most";
  tap(s, gate->keyCentre("clear"));
  EXPECT_EQ(gate->entered(), "");
  // A press that slides off onto another key presses nothing.
  rt::Point a = gate->keyCentre("5"), b = gate->keyCentre("6");
  // Pressed on 5 and released on 6: a key counts only if both happen on it, so neither digit is
  // entered.
  s.pointerPress(a.x, a.y);
  s.pointerRelease(b.x, b.y);
  tap(s, {2, 2});  // the backdrop
  EXPECT_EQ(gate->entered(), "");
}

// Both ways out must close the gate, open nothing and keep their input from the app. Each round
// opens a new gate, which works only if the round before has really closed its own.
TEST_F(BrowserTest, GrownUpsCanBackOut) {
  struct Case {
    const char* name;
    std::function<void(rt::Stage&, rt::ParentalGate&)> backOut;
  } cases[] = {
      {"cancel key", [](rt::Stage& s, rt::ParentalGate& g) { tap(s, g.keyCentre("cancel")); }},
      {"Back key", [](rt::Stage& s, rt::ParentalGate&) {
         // False tells the host that the key's default action was prevented, so Back does not also
         // end the app.
         EXPECT_FALSE(s.keyPress(rt::keys::BACK)) << "Back leaves the gate, not the app";
       }},
  };
  for (const auto& c : cases) {
    // A new capture for each round, so the message from the first way out cannot pass for the
    // second.
    nettest::TraceCapture trace;
    auto gate = openGate("http://example.org/");
    c.backOut(player.stage(), *gate);
    EXPECT_EQ(rt::shownParentalGate(), nullptr) << c.name;
    EXPECT_EQ(player.stage().modal(), nullptr) << c.name;
    EXPECT_TRUE(trace.contains("backed out")) << c.name;
  }
  EXPECT_TRUE(browser->opened().empty());
  EXPECT_EQ(appKeys, 0);
  EXPECT_EQ(appTaps, 0);
}

TEST_F(BrowserTest, KeyboardAnswers) {
  auto gate = openGate("http://example.org/");
  // Digit characters serve as their own key codes, so each can be passed as it is. Enter then does
  // the work of the "ok" key.
  for (char c : std::to_string(gate->answer())) player.stage().keyPress(c);
  player.stage().keyPress(rt::keys::ENTER);
  EXPECT_EQ(browser->opened().size(), 1u);
  EXPECT_EQ(appKeys, 0);
}

// The last address starts like a web address and is refused for the line break inside it, so
// looking at the scheme alone would not do. A refusal shows no gate and leaves a trace.
TEST_F(BrowserTest, RefusedAtOnce) {
  nettest::TraceCapture trace;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "",
                          "http://example.org/\n--help"}) {
    EXPECT_FALSE(rt::openInBrowser(url)) << url;
    EXPECT_EQ(rt::shownParentalGate(), nullptr) << url;
  }
  EXPECT_TRUE(trace.contains("Browser: refused to open file:///etc/passwd"));
  auto gate = openGate("http://a.example/");
  // The refused request must not replace the pending one: the answer then opens only the first
  // address.
  EXPECT_FALSE(rt::openInBrowser("http://b.example/")) << "one gate at a time";
  typeAnswer(player.stage(), *gate, gate->answer());
  EXPECT_EQ(browser->opened(), std::vector<std::string>{"http://a.example/"});
}

// The same gate guards what else is for grown-ups only: the action runs on the right answer,
// the other one when they back out, and neither while another gate is open.
TEST_F(BrowserTest, AGateForAnyActionRunsItOnlyOnTheAnswer) {
  int passed = 0, cancelled = 0;
  ASSERT_TRUE(rt::askGrownUp([&] { ++passed; }, [&] { ++cancelled; }));
  auto gate = rt::shownParentalGate();
  ASSERT_NE(gate, nullptr);
  // A refused request is dropped, not queued: its action does not run when the first gate is
  // answered, so passed ends at 1 and not 2.
  EXPECT_FALSE(rt::askGrownUp([&] { ++passed; })) << "one gate at a time";
  EXPECT_FALSE(rt::openInBrowser("http://a.example/"));
  // A wrong answer runs neither action; the gate waits for another try.
  typeAnswer(player.stage(), *gate, gate->answer() + 1);
  EXPECT_EQ(passed, 0);
  typeAnswer(player.stage(), *gate, gate->answer());
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(rt::shownParentalGate(), nullptr);

  ASSERT_TRUE(rt::askGrownUp([&] { ++passed; }, [&] { ++cancelled; }));
  tap(player.stage(), rt::shownParentalGate()->keyCentre("cancel"));
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(cancelled, 1);
  ASSERT_TRUE(rt::askGrownUp([&] { ++passed; }));  // without a way back: backing out only closes it
  tap(player.stage(), rt::shownParentalGate()->keyCentre("cancel"));
  EXPECT_EQ(rt::shownParentalGate(), nullptr);
  EXPECT_TRUE(browser->opened().empty());
}

// Runs without the fixture, because its player would provide a stage. With no stage there is
// nowhere to show the gate, so the link is refused instead of opened unasked.
TEST(BrowserWithoutStage, IsRefused) {
  ASSERT_EQ(rt::Stage::current(), nullptr);
  auto browser = std::make_shared<rt::RecordingBrowser>();
  rt::setBrowserBackend(browser);
  EXPECT_FALSE(rt::openInBrowser("http://example.org/"));
  EXPECT_TRUE(browser->opened().empty());
}

// The cases cover the irregular words up to nineteen, whole tens and hyphenated pairs. In Japanese
// 10 is 十 alone, while 23 puts the count of tens in front: 二十三.
TEST(ParentalGateQuestion, SumsWrittenInWords) {
  struct Case {
    int n;
    const char *english, *japanese;
  } cases[] = {
      {1, "one", "一"},        {9, "nine", "九"},          {10, "ten", "十"},
      {11, "eleven", "十一"},  {19, "nineteen", "十九"},   {20, "twenty", "二十"},
      {23, "twenty-three", "二十三"}, {38, "thirty-eight", "三十八"}, {99, "ninety-nine", "九十九"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::ParentalGate::englishNumber(c.n), c.english);
    EXPECT_EQ(rt::ParentalGate::japaneseNumber(c.n), c.japanese);
  }
  rt::Player player;
  // Questions can differ from gate to gate, so twenty are tried. These gates are never answered,
  // so they need no actions.
  for (int i = 0; i < 20; ++i) {
    rt::ParentalGate gate(player.stage(), nullptr, nullptr);
    EXPECT_GE(gate.answer(), 14);
    EXPECT_LE(gate.answer(), 99) << "an answer fits the three-digit entry";
    EXPECT_EQ(gate.question().find(std::to_string(gate.answer())), std::string::npos) << "no digits given away";
  }
}

class SystemBrowserTest : public ::testing::Test {
 protected:
  nettest::RecordingProgram stand{"open-page"};
  // Refers into the member above, which must therefore stay declared first.
  const std::filesystem::path& dir = stand.dir;
  const std::filesystem::path& program = stand.program;
  std::string argsWritten() { return stand.argsWritten(); }
};

// The address is full of what a shell would act on: a command substitution that would create the
// file "pwned", backquotes, a semicolon, a pipe and quotes. The program must get it unchanged as
// its only argument, which the leading 1 in its record shows, and the file must not appear.
TEST_F(SystemBrowserTest, TheAddressIsOneArgumentAndNoShellSeesIt) {
  std::string url = "http://127.0.0.1/?q=$(touch%20" + (dir / "pwned").string() + ")&a=`id`;b|c'd\"e";
  rt::SystemBrowser browser(program.string());
  auto status = browser.launch(url);
  // The wait is bounded and asserted, so a program that hangs fails the test here and get is not
  // left blocking.
  ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(status.get(), 0);
  EXPECT_EQ(argsWritten(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// The result is -1 both for an address that is refused and for a program that cannot be started.
// "--help" is refused because a program could take it for an option; the record shows that nothing
// ran for either refused address.
TEST_F(SystemBrowserTest, RefusesWhatItCannotOrMustNotStart) {
  rt::SystemBrowser browser(program.string());
  EXPECT_EQ(browser.launch("--help").get(), -1);
  EXPECT_EQ(browser.launch("file:///etc/passwd").get(), -1);
  EXPECT_FALSE(stand.ran());
  rt::SystemBrowser missing((dir / "no-such-program").string());
  EXPECT_EQ(missing.launch("http://example.org/").get(), -1);
}

}  // namespace
