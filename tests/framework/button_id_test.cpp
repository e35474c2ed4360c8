// Numbered buttons: the prefix, then the number's digits and nothing more.
#include <gtest/gtest.h>

#include <optional>

#include "framework/ButtonId.h"

namespace {

struct IdCase {
  const char* id;
  const char* prefix;
  std::optional<int> number;
};

TEST(ButtonIdTest, OnlyThePrefixFollowedByDigitsAloneNamesANumber) {
  const IdCase cases[] = {
      {"btnCup3", "btnCup", 3},
      {"btnDeco83", "btnDeco", 83},
      {"thumbnail0", "thumbnail", 0},
      {"btnCup03", "btnCup", 3},  // leading zeros are still the number
      {"btnCup", "btnCup", std::nullopt},
      {"btnCupX", "btnCup", std::nullopt},
      {"btnCup3x", "btnCup", std::nullopt},
      {"btnCup 3", "btnCup", std::nullopt},
      {"btnCup-1", "btnCup", std::nullopt},
      {"btnCup+1", "btnCup", std::nullopt},
      {"a_btnCup3", "btnCup", std::nullopt},  // ids come without their option letters
      {"btnDough3", "btnDeco", std::nullopt},
      {"btnCu3", "btnCup", std::nullopt},
      {"btnCup99999999999", "btnCup", std::nullopt},
      {"", "btnCup", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(buttonNumber(c.id, c.prefix), c.number) << c.id << " by " << c.prefix;
}

}  // namespace
