// Reading input scripts: every command form, and the errors that name the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/input_script.h"
#include "runtime/event.h"
#include "temp_dir.h"

namespace host {
namespace {

using Action = ScriptCommand::Action;

// Pairs a one-line script with the single command it must read as.
struct Good {
  const char* line;
  ScriptCommand expected;  // line number is always 1 here
};

// Builds an expected command. Whatever a row leaves out stays zero or empty, and the loop below
// compares those fields too, so a command that fills a field it has no use for fails its row.
ScriptCommand cmd(int frame, Action a, double x = 0, double y = 0, int key = 0, std::string text = "") {
  ScriptCommand c;
  c.line = 1;
  c.frame = frame;
  c.action = a;
  c.x = x;
  c.y = y;
  c.keyCode = key;
  c.text = std::move(text);
  return c;
}

// Numbers may be negative or in exponent form (1e2 reads as 100), and blanks or tabs may stand
// around the words. A key is a name, a single character or a code: "a" gives the code of capital
// 'A' and "7" that of the character '7', which is 55, while "112" is taken as the code itself. A
// bare shot leaves the file name empty.
TEST(InputScript, ReadsEveryCommand) {
  const Good cases[] = {
      {"12 down 384 512", cmd(12, Action::Down, 384, 512)},
      {"13 move -4.5 1e2", cmd(13, Action::Move, -4.5, 100)},
      {"  14\tup 0 1023  ", cmd(14, Action::Up, 0, 1023)},
      {"20 key back", cmd(20, Action::Key, 0, 0, rt::keys::BACK)},
      {"20 key enter", cmd(20, Action::Key, 0, 0, rt::keys::ENTER)},
      {"20 key backspace", cmd(20, Action::Key, 0, 0, rt::keys::BACKSPACE)},
      {"20 key left", cmd(20, Action::Key, 0, 0, rt::keys::LEFT)},
      {"20 key a", cmd(20, Action::Key, 0, 0, 'A')},
      {"20 key 7", cmd(20, Action::Key, 0, 0, '7')},
      {"20 key 112", cmd(20, Action::Key, 0, 0, 112)},
      {"30 text \"はなこ\"", cmd(30, Action::Text, 0, 0, 0, "はなこ")},
      {"30 text \"say \\\"hi\\\"\\n\\\\\"", cmd(30, Action::Text, 0, 0, 0, "say \"hi\"\n\\")},
      {"30 text \"\"", cmd(30, Action::Text)},
      {"35 deactivate", cmd(35, Action::Deactivate)},
      {"36 activate", cmd(36, Action::Activate)},
      {"40 shot out/title.png", cmd(40, Action::Shot, 0, 0, 0, "out/title.png")},
      {"40 shot \"my shots/a.png\"", cmd(40, Action::Shot, 0, 0, 0, "my shots/a.png")},
      {"40 shot", cmd(40, Action::Shot)},
  };
  for (const auto& c : cases) {
    auto parsed = parseScript(c.line, "t.script");
    // Asserted, because the value is read next and a failed parse has only an error.
    ASSERT_TRUE(parsed) << c.line << ": " << parsed.error();
    ASSERT_EQ(parsed.value().size(), 1u) << c.line;
    const ScriptCommand& got = parsed.value()[0];
    const ScriptCommand& want = c.expected;
    EXPECT_EQ(got.line, 1) << c.line;
    EXPECT_EQ(got.frame, want.frame) << c.line;
    EXPECT_EQ(got.action, want.action) << c.line;
    // Exact comparison is fine for these coordinates: values such as -4.5 and 100 have an exact
    // binary form.
    EXPECT_EQ(got.x, want.x) << c.line;
    EXPECT_EQ(got.y, want.y) << c.line;
    EXPECT_EQ(got.keyCode, want.keyCode) << c.line;
    EXPECT_EQ(got.text, want.text) << c.line;
  }
}

TEST(InputScript, SkipsBlankAndCommentLinesAndCountsThem) {
  // Comments hold anything, also what would not read as words.
  auto parsed = parseScript("# a demo\n\n1 down 1 2\r\n   \n\t# {\"x\": 1, \"open\n3 up 1 2\n", "t.script");
  ASSERT_TRUE(parsed) << parsed.error();
  ASSERT_EQ(parsed.value().size(), 2u);
  EXPECT_EQ(parsed.value()[0].line, 3);
  EXPECT_EQ(parsed.value()[1].line, 6);
  EXPECT_EQ(parsed.value()[1].frame, 3);
}

TEST(InputScript, ErrorsNameTheFileTheLineAndTheProblem) {
  struct Bad {
    const char* script;
    const char* error;
  };
  // Quoting matters: a quoted "down" is no command, and text takes only a quoted word. Extra words
  // are reported together, joined by blanks, so 3 and "4 5" come out as "3 4 5". Frames may not go
  // backwards, and that error names the later line, the one out of order.
  const Bad cases[] = {
      {"down 1 2", "t.script:1: a line starts with its frame number (1 or more), not \"down\""},
      {"0 down 1 2", "t.script:1: a line starts with its frame number"},
      {"-3 down 1 2", "t.script:1: a line starts with its frame number"},
      {"2x down 1 2", "t.script:1: a line starts with its frame number"},
      {"1 down 1 2\n5 up 1 2\n4 down 1 2", "t.script:3: frame 4 comes after frame 5"},
      {"7", "t.script:1: a command must follow the frame number"},
      {"1 jump", "t.script:1: unknown command \"jump\""},
      {"1 \"down\" 1 2", "t.script:1: unknown command \"down\""},
      {"1 down 1", "t.script:1: down wants x and y"},
      {"12 down 384 776 extra", "t.script:1: down wants x and y, not the extra \"extra\""},
      {"1 move 1 2 3 \"4 5\"", "t.script:1: move wants x and y, not the extra \"3 4 5\""},
      {"1 up one 2", "t.script:1: up wants numbers for x and y"},
      {"1 down nan 2", "t.script:1: down wants numbers for x and y"},
      {"1 key", "t.script:1: key wants a key"},
      {"1 key escape", "t.script:1: unknown key \"escape\""},
      {"1 key -5", "t.script:1: unknown key \"-5\""},
      {"1 text hello", "t.script:1: text wants one quoted text"},
      {"1 text \"a\" \"b\"", "t.script:1: text wants one quoted text, not the extra \"b\""},
      {"1 text \"open", "t.script:1: the quote is not closed"},
      {"1 text \"ends in \\", "t.script:1: the quote is not closed"},
      {"1 text \"\\q\"", "t.script:1: unknown escape \\q"},
      {"1 text \"a\"b", "t.script:1: a blank must follow the closing quote"},
      {"1 activate now", "t.script:1: activate wants nothing after it, not the extra \"now\""},
      {"1 key a b", "t.script:1: key wants a key, not the extra \"b\""},
      {"1 shot a.png b.png", "t.script:1: shot wants one file name at most"},
      {"1 shot \"\"", "t.script:1: shot wants a file name, not an empty one"},
  };
  for (const auto& c : cases) {
    auto parsed = parseScript(c.script, "t.script");
    ASSERT_FALSE(parsed) << c.script;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It lets a row give just the beginning of a longer message, as the "0 down" row does.
    EXPECT_EQ(parsed.error().rfind(c.error, 0), 0u) << c.script << " gave: " << parsed.error();
  }
}

TEST(InputScript, AFileThatIsNoScriptIsAnError) {
  testing::TempDir dir;
  // The folder is named like a script, so its name alone cannot tell it from one.
  std::filesystem::create_directory(dir.path() / "shots.script");
  const std::string folder = (dir.path() / "shots.script").string();
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/demo.script", "/nonexistent/demo.script: no such script"},
      {folder, folder + ": a folder, not a script"},
  };
  for (const auto& [path, error] : cases) {
    auto read = readScript(path);
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.error(), error);
  }
}

TEST(InputScript, ReadsAFileUnderItsNameAndFindsScreenshotsPastAFrame) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "two.script").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before readScript opens it.
  std::ofstream(path) << "1 down 1 2\n5 shot a.png\n# later\n9 shot\n";
  auto read = readScript(path);
  ASSERT_TRUE(read) << read.error();
  const auto& script = read.value();
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[2].where(), path + ":4");
  // The frame given is itself excluded: after 5 the shot of frame 5 is passed over and that of
  // frame 9 found. The result points into the script's own vector, so it is good only while that
  // vector lives unchanged; null means no shot is left.
  EXPECT_EQ(firstShotAfter(script, 0), &script[1]);
  EXPECT_EQ(firstShotAfter(script, 5), &script[2]);
  EXPECT_EQ(firstShotAfter(script, 9), nullptr);
}

}  // namespace
}  // namespace host
