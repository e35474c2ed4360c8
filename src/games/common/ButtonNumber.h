#pragma once
// Buttons of a row share a prefix and carry their number after it ("btnMenu2"); the id is read
// after the prefix's length, and recognised when it holds the prefix anywhere.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

// The number after a button's prefix, when its id holds the prefix and a number follows it.
inline std::optional<int> buttonNumber(const std::string& id, std::string_view prefix) {
  if (id.find(prefix) == std::string::npos || id.size() <= prefix.size()) return std::nullopt;
  int n = 0;
  const char* first = id.data() + prefix.size();
  auto [end, error] = std::from_chars(first, id.data() + id.size(), n);
  if (error != std::errc() || end == first) return std::nullopt;
  return n;
}
