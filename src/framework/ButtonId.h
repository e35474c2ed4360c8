#pragma once
// Numbered buttons: a prefix and a number with nothing between them, the number being the item's
// ("btnCup3" is cup 3, "thumbnail5" the sixth cell). Handlers know a button by its prefix and read
// the number after it.
#include <optional>
#include <string_view>

// n, for an id made of prefix and then the decimal digits of n and nothing more; none otherwise
// (another prefix, no digits, a sign, anything after them, or a number too large for an int).
std::optional<int> buttonNumber(std::string_view id, std::string_view prefix);
