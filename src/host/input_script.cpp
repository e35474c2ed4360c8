/*
 * Parses input scripts into a list of commands ordered by frame. parseScript() cuts the text into
 * lines, tokenize() splits each into words, and parseArguments() fills in the command, passing
 * gestures on to parseGesture(). The helpers report a problem as plain text, and parseScript()
 * puts the source and line in front. Parsing stops at the first problem, so a caller gets either
 * the whole script or one message.
 */
#include "host/input_script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "runtime/event.h"

namespace host {
namespace {

using Action = ScriptCommand::Action;

// Remembers the quotes because they are gone from the text: typed text must have had them, and a
// command name must not.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words separated by blanks; a double-quoted word may hold blanks and \" \\ \n \t.
rt::Result<std::vector<Token>> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  // The carriage return counts as a blank, so files with Windows line endings read the same.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return tokens;
    Token t;
    // A quote opens a quoted word only at the word's start; in ab"c it is an ordinary character.
    if (line[i] != '"') {
      while (i < line.size() && !blank(line[i])) t.text += line[i++];
      tokens.push_back(std::move(t));
      continue;
    }
    t.quoted = true;
    for (++i;; ++i) {
      if (i == line.size()) return rt::Result<std::vector<Token>>::failure("the quote is not closed");
      char c = line[i];
      if (c == '"') break;
      if (c == '\\') {
        // A backslash at the very end of the line leaves nothing to escape, so the quote cannot
        // have been closed.
        if (++i == line.size()) return rt::Result<std::vector<Token>>::failure("the quote is not closed");
        static const std::map<char, char> escapes = {{'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'t', '\t'}};
        auto e = escapes.find(line[i]);
        if (e == escapes.end())
          return rt::Result<std::vector<Token>>::failure(std::string("unknown escape \\") + line[i]);
        c = e->second;
      }
      t.text += c;
    }
    ++i;
    // Refuses "a"b, which would otherwise silently become two words.
    if (i < line.size() && !blank(line[i]))
      return rt::Result<std::vector<Token>>::failure("a blank must follow the closing quote");
    tokens.push_back(std::move(t));
  }
}

bool parseInt(const std::string& s, int& out) {
  // The whole word must be the number, so "12x" fails here instead of passing as 12.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseCoordinate(const std::string& s, double& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts words such as "inf" and "nan", which are no use as a position, factor
  // or angle.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A key by name, a single letter or digit (its upper-case character code), or a code.
bool parseKey(const std::string& s, int& code) {
  static const std::map<std::string, int> named = {
      {"back", rt::keys::BACK}, {"enter", rt::keys::ENTER}, {"backspace", rt::keys::BACKSPACE},
      {"left", rt::keys::LEFT}, {"up", rt::keys::UP},       {"right", rt::keys::RIGHT},
      {"down", rt::keys::DOWN}};
  if (auto it = named.find(s); it != named.end()) {
    code = it->second;
    return true;
  }
  // Tested before the numeric form, so "5" means the digit key, code 53, and not code 5; "a" gives
  // 65.
  if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) {
    code = std::toupper(static_cast<unsigned char>(s[0]));
    return true;
  }
  return parseInt(s, code) && code > 0;
}

// The words from the first one too many on, for the end of a "wants" message.
std::string extraWords(const std::vector<Token>& args, std::size_t first) {
  std::string words;
  for (std::size_t i = first; i < args.size(); ++i) words += (words.empty() ? "" : " ") + args[i].text;
  return ", not the extra \"" + words + "\"";
}

// "gesture zoom SX [SY]", "gesture rotate DEGREES", "gesture pan DX DY"; returns what is wrong, or "".
std::string parseGesture(const std::vector<Token>& args, ScriptCommand& cmd) {
  // The accepted count of numbers and the words for the error message sit together, so that a new
  // kind needs only its own entry.
  struct Kind {
    const char* type;
    std::size_t least, most;  // numbers after the kind
    const char* wants;
  };
  static const std::map<std::string, Kind> kinds = {
      {"zoom", {rt::events::GESTURE_ZOOM, 1, 2, "a factor, or a horizontal and a vertical one"}},
      {"rotate", {rt::events::GESTURE_ROTATE, 1, 1, "degrees"}},
      {"pan", {rt::events::GESTURE_PAN, 2, 2, "x and y offsets"}}};
  if (args.size() < 2) return "gesture wants zoom, rotate or pan";
  auto kind = kinds.find(args[1].text);
  if (kind == kinds.end()) return "unknown gesture \"" + args[1].text + "\" (zoom, rotate or pan)";
  const Kind& k = kind->second;
  // The first two words are "gesture" and the kind; the rest are numbers.
  std::size_t given = args.size() - 2;
  std::string wants = "gesture " + args[1].text + " wants " + k.wants;
  if (given > k.most) return wants + extraWords(args, 2 + k.most);
  if (given < k.least) return wants;
  // Room for two, the largest count in the table above; a larger one there needs a larger array
  // here.
  double values[2] = {0, 0};
  for (std::size_t i = 0; i < given; ++i)
    if (!parseCoordinate(args[2 + i].text, values[i])) return wants + ", not \"" + args[2 + i].text + "\"";
  cmd.text = k.type;
  cmd.x = values[0];
  // A single zoom factor serves both directions: "zoom 1.2" gives 1.2 and 1.2. "rotate 30" gives x
  // 30 and leaves y at 0.
  cmd.y = given == 1 && cmd.text == rt::events::GESTURE_ZOOM ? values[0] : values[1];
  return "";
}

// Reads the arguments of one command into cmd; returns what is wrong, or "".
std::string parseArguments(const std::vector<Token>& args, ScriptCommand& cmd) {
  static const std::map<std::string, Action> actions = {
      {"down", Action::Down}, {"move", Action::Move},       {"up", Action::Up},
      {"key", Action::Key},   {"text", Action::Text},       {"deactivate", Action::Deactivate},
      {"activate", Action::Activate}, {"shot", Action::Shot},       {"gesture", Action::Gesture}};
  const std::string& name = args[0].text;
  auto it = actions.find(name);
  if (it == actions.end() || args[0].quoted) return "unknown command \"" + name + "\"";
  cmd.action = it->second;
  std::size_t given = args.size() - 1;
  // Returns an empty string when the count is right. Surplus words are quoted back, but a shortage
  // has nothing to quote.
  auto wants = [&](std::size_t n, const char* what) {
    if (given == n) return std::string();
    return name + " wants " + what + (given > n ? extraWords(args, 1 + n) : "");
  };
  switch (cmd.action) {
    case Action::Down:
    case Action::Move:
    case Action::Up:
      if (auto e = wants(2, "x and y"); !e.empty()) return e;
      if (!parseCoordinate(args[1].text, cmd.x) || !parseCoordinate(args[2].text, cmd.y))
        return name + " wants numbers for x and y, not \"" + args[1].text + " " + args[2].text + "\"";
      return "";
    case Action::Key:
      if (auto e = wants(1, "a key"); !e.empty()) return e;
      if (!parseKey(args[1].text, cmd.keyCode)) return "unknown key \"" + args[1].text + "\"";
      return "";
    case Action::Text:
      if (given > 1) return "text wants one quoted text" + extraWords(args, 2);
      // The quotes are required even for a single word, so that text is never confused with a bare
      // argument.
      if (given != 1 || !args[1].quoted) return "text wants one quoted text";
      cmd.text = args[1].text;
      return "";
    case Action::Deactivate:
    case Action::Activate: return wants(0, "nothing after it");
    case Action::Shot:
      if (given > 1) return "shot wants one file name at most (quote names with blanks)";
      if (given == 1) cmd.text = args[1].text;
      // An empty text stands for the default file name, so "" written in the script must not pass
      // for it.
      if (given == 1 && cmd.text.empty()) return "shot wants a file name, not an empty one";
      return "";
    case Action::Gesture: return parseGesture(args, cmd);
  }
  return "";
}

}  // namespace

rt::Result<std::vector<ScriptCommand>> parseScript(std::string_view text, const std::string& source) {
  std::vector<ScriptCommand> commands;
  int lineNo = 0;
  // Frames start at 1, so the first command can never be taken as going back.
  int lastFrame = 1;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // The last line may lack a newline: the search then finds nothing, the whole rest becomes the
    // line and the loop ends.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    ++lineNo;
    // A comment is skipped before it is read as words: it may hold anything, quotes too.
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || line[start] == '#') continue;
    ScriptCommand cmd;
    cmd.source = source;
    cmd.line = lineNo;
    auto fail = [&](const std::string& what) {
      return rt::Result<std::vector<ScriptCommand>>::failure(cmd.where() + ": " + what);
    };
    auto tokens = tokenize(line);
    if (!tokens) return fail(tokens.error());
    const auto& t = tokens.value();
    // The first word surely exists: the line has a character that is not blank, and the tokenizer
    // uses the same blanks.
    if (!parseInt(t[0].text, cmd.frame) || cmd.frame < 1)
      return fail("a line starts with its frame number (1 or more), not \"" + t[0].text + "\"");
    // An equal frame is fine, so several commands may share one frame and keep their order in the
    // script.
    if (cmd.frame < lastFrame)
      return fail("frame " + std::to_string(cmd.frame) + " comes after frame " +
                  std::to_string(lastFrame) + ": frames never go back");
    if (t.size() < 2) return fail("a command must follow the frame number");
    // The frame number is left off, so that the command's name comes first in the arguments.
    if (std::string e = parseArguments({t.begin() + 1, t.end()}, cmd); !e.empty()) return fail(e);
    lastFrame = cmd.frame;
    commands.push_back(std::move(cmd));
  }
  return commands;
}

rt::Result<std::vector<ScriptCommand>> readScript(const std::string& path) {
  using R = rt::Result<std::vector<ScriptCommand>>;
  // With an error code, a path that cannot be examined gives a status to test instead of an
  // exception.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return R::failure(path + ": no such script");
  // A folder opens as a stream that reads as empty: it would pass for a script with no lines.
  if (std::filesystem::is_directory(status)) return R::failure(path + ": a folder, not a script");
  std::ifstream in(path, std::ios::binary);
  if (!in) return R::failure(path + ": cannot read the script (" + std::strerror(errno) + ")");
  std::stringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), path);
}

// Frames never go back, so the first match is also the earliest. A shot at the given frame itself
// counts as taken. The pointer leads into the caller's vector and lasts only while that is
// unchanged.
const ScriptCommand* firstShotAfter(const std::vector<ScriptCommand>& script, int frame) {
  for (const auto& c : script)
    if (c.action == ScriptCommand::Action::Shot && c.frame > frame) return &c;
  return nullptr;
}

}  // namespace host
