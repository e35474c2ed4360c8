/*
 * Cuts a line into words and reads the text of a word as a value. The parser calls split() once
 * per line and then the value readers on single words. A reader must consume its whole text,
 * otherwise it gives nullopt and the caller words the error; nothing is kept between calls.
 */
#include "runtime/library_lex.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rt::lex {

std::optional<std::vector<Word>> split(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) break;
    if (words.empty() && line[i] == '#') break;  // a comment line
    Word w;
    bool quoted = false;
    // Quotes may open in the middle of a word: text="a b" becomes one word, text=a b, with eq at
    // 4.
    for (; i < line.size() && (quoted || !blank(line[i])); ++i) {
      char c = line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i + 1 < line.size()) {
        char e = line[++i];
        w.text += e == 'n' ? '\n' : e;
      } else {
        // eq counts in the text with quotes removed, which is what key() and value() cut. A later
        // '=' belongs to the value.
        if (!quoted && c == '=' && !w.isAttr()) w.eq = w.text.size();
        w.text += c;
      }
    }
    if (quoted) return std::nullopt;
    words.push_back(std::move(w));
  }
  return words;
}

std::optional<double> number(std::string_view s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also reads "inf" and "nan", hence the isfinite test.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<int> integer(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> flag(std::string_view s) {
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

std::optional<std::uint32_t> colour(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  // Six digits get full alpha: #112233 gives 0xFF112233.
  return s.size() == 7 ? 0xFF000000u | v : v;
}

std::optional<std::pair<int, int>> span(std::string_view s) {
  // So "-3" is one number and "5-10" gives 5 and 10.
  auto dash = s.find('-', 1);  // not the sign of a first number
  if (dash == std::string_view::npos) {
    auto f = integer(s);
    if (!f) return std::nullopt;
    return std::pair{*f, *f};
  }
  auto a = integer(s.substr(0, dash)), b = integer(s.substr(dash + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

bool isName(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace rt::lex
