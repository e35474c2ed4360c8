/*
 * Turns the contest's end month and day into a short label, parsing both as numbers, so "03" and
 * "05" give "3/5まで".
 */
#include "service/ContestEnd.h"

#include <charconv>

#include "service/Contest.h"

std::string contestEndText() {
  auto whole = [](const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole field: "5x" stops early and fails.
    return ec == std::errc() && end == s.data() + s.size();
  };
  int month = 0, day = 0;
  if (!whole(Contest::endMonth(), month) || !whole(Contest::endDate(), day)) return "";
  return std::to_string(month) + "/" + std::to_string(day) + "まで";
}
