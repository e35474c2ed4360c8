// Where the front sees a request head end, and what it reads from it to decide when a worker
// gets the connection and whether it may be kept for the next request.
#include <gtest/gtest.h>

#include "request_head.h"

namespace gallery::test {
namespace {

TEST(RequestHead, EndsAtTheFirstEmptyLine) {
  struct Case {
    const char* bytes;
    size_t size;  // 0: not complete yet
  } cases[] = {
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", 27},
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\nGET /next", 27},  // a pipelined request stays for later
      {"GET / HTTP/1.1\nHost: a\n\n", 24},                 // bare line feeds
      {"GET / HTTP/1.1\r\nHost: a\n\r\n", 26},
      {"GET / HTTP/1.1\r\nHost: a\r\n", 0},
      {"GET / HTTP/1.1\r\nHost: a\r\n\r", 0},
      {"GET / HTTP/1.1", 0},
      {"", 0},
  };
  for (auto& c : cases) {
    auto head = scanRequestHead(c.bytes);
    if (c.size == 0) {
      EXPECT_FALSE(head) << c.bytes;
    } else {
      ASSERT_TRUE(head) << c.bytes;
      EXPECT_EQ(head->size, c.size) << c.bytes;
    }
  }
}

TEST(RequestHead, ReadsTheBodyFramingFields) {
  struct Case {
    const char* fields;
    std::optional<uint64_t> length;
    bool chunked, expects, ambiguous;
  } cases[] = {
      {"", std::nullopt, false, false, false},
      {"Content-Length: 42\r\n", 42, false, false, false},
      {"content-LENGTH:7 \r\n", 7, false, false, false},
      {"Content-Length: 10000000000\r\n", 10'000'000'000, false, false, false},
      {"Content-Length: 1\r\nContent-Length: 1\r\n", 1, false, false, true},
      {"Content-Length: -1\r\n", std::nullopt, false, false, true},
      {"Content-Length: 12a\r\n", std::nullopt, false, false, true},
      {"Content-Length: 99999999999999999999\r\n", std::nullopt, false, false, true},
      {"Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", std::nullopt, true, false, false},
      {"Expect: 100-continue\r\nContent-Length: 5\r\n", 5, false, true, false},
      {"X-Content-Length: 5\r\n", std::nullopt, false, false, false},
  };
  for (auto& c : cases) {
    std::string bytes = std::string("POST /x HTTP/1.1\r\n") + c.fields + "\r\n";
    auto head = scanRequestHead(bytes);
    ASSERT_TRUE(head) << c.fields;
    EXPECT_EQ(head->size, bytes.size()) << c.fields;
    EXPECT_EQ(head->contentLength, c.length) << c.fields;
    EXPECT_EQ(head->chunked, c.chunked) << c.fields;
    EXPECT_EQ(head->expectsContinue, c.expects) << c.fields;
    EXPECT_EQ(head->ambiguous, c.ambiguous) << c.fields;
  }
}

}  // namespace
}  // namespace gallery::test
