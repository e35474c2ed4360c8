#pragma once
// The words of one library line and the values they carry: numbers, colours, flags, spans.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::lex {

// One whitespace-separated word with quotes taken off ("a b" is one word; \" \\ \n inside quotes).
// A word "key=value" has eq at its first '=' outside quotes.
struct Word {
  std::string text;
  std::size_t eq = std::string::npos;

  bool isAttr() const { return eq != std::string::npos; }
  std::string key() const { return text.substr(0, eq); }
  std::string value() const { return text.substr(eq + 1); }
};

// The words of a line; nullopt when a quote is left open. Blank and '#' comment lines give none.
std::optional<std::vector<Word>> split(std::string_view line);

std::optional<double> number(std::string_view s);  // finite decimal numbers only
std::optional<int> integer(std::string_view s);
std::optional<bool> flag(std::string_view s);  // "true" or "false"
// "#RRGGBB" (opaque) or "#AARRGGBB".
std::optional<std::uint32_t> colour(std::string_view s);
// "A-B" or "A" (one frame).
std::optional<std::pair<int, int>> span(std::string_view s);
// Letters, digits and '_', not starting with a digit: the names of symbols and classes.
bool isName(std::string_view s);
bool isDigits(std::string_view s);

}  // namespace rt::lex
