// The debug trace keeps long lines to their beginning.
#include "runtime/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Trace, LongLinesKeepTheirBeginningOnACharacterBoundary) {
  std::vector<std::string> lines;
  rt::setTraceSink([&](std::string_view l) { lines.emplace_back(l); });
  const std::string fits(rt::MAX_TRACE_LINE, 'a');
  const std::string longAscii = std::string(rt::MAX_TRACE_LINE, 'b') + "tail";
  // "あ" is three bytes: the limit falls inside one of them.
  std::string longKana;
  while (longKana.size() < rt::MAX_TRACE_LINE + 10) longKana += "あ";
  rt::trace(fits);
  rt::trace(longAscii);
  rt::trace(longKana);
  rt::setTraceSink(nullptr);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], fits);
  EXPECT_EQ(lines[1], std::string(rt::MAX_TRACE_LINE, 'b') + "... (4 more bytes)");
  const std::size_t kept = rt::MAX_TRACE_LINE / 3 * 3;
  EXPECT_EQ(lines[2], longKana.substr(0, kept) + "... (" + std::to_string(longKana.size() - kept) + " more bytes)");
}

}  // namespace
