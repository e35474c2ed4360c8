/*
 * Parses the number that follows a fixed prefix in an id, accepting the whole remainder or
 * nothing.
 */
#include "framework/ButtonId.h"

#include <charconv>

std::optional<int> buttonNumber(std::string_view id, std::string_view prefix) {
  if (!id.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = id.substr(prefix.size());
  // from_chars itself would take a minus sign, so "btnCup-3" is turned away here.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}
