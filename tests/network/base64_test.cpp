/*
 * Checks the base64 encoder on each padding length, on bytes that are not text, and on a long
 * input that must stay on one line.
 */
#include "runtime/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::base64Encode(c.in), c.out) << c.in;
  std::string long_(3000, '\x89');
  std::string text = rt::base64Encode(long_);
  // 3000 bytes make 1000 groups of three, each written as four characters.
  EXPECT_EQ(text.size(), 4000u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
