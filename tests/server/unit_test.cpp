/*
 * Checks that one short word survives Base64 encoding and decoding.
 */
#include <gtest/gtest.h>
#include "base64.h"
TEST(Base64, RoundTrip) { EXPECT_EQ(*gallery::base64Decode(gallery::base64Encode("hello")), "hello"); }
