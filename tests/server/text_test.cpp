// The pure checks the handler relies on: Base64, PNG validation, forms, escaping and parsing.
#include <gtest/gtest.h>

#include "base64.h"
#include "form.h"
#include "png_check.h"
#include "server_fixture.h"
#include "text.h"

namespace gallery::test {
namespace {

// One and two bytes over a multiple of three need padding; the last sample carries a zero byte and
// bytes above ASCII, hence its explicit length.
TEST(Base64, RoundTripsEveryLengthModThree) {
  for (std::string s : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
    auto back = base64Decode(base64Encode(s));
    ASSERT_TRUE(back) << s;
    EXPECT_EQ(*back, s);
  }
}

TEST(Base64, ReadsLineBreaksAndFormSpacesRefusesTheRest) {
  EXPECT_EQ(base64Decode("aGVs\r\nbG8=").value_or("?"), "hello");
  EXPECT_EQ(base64Decode("+/+/").value_or("?"), base64Decode(" / /").value_or("!"));  // '+' decoded as space
  // The cases are a missing pad, padding in the middle, too much padding, text after the padding,
  // a foreign character, leftover bits and a non-ASCII letter. In "aGVsbG9=" the '9' is 61, binary
  // 111101, whose last two bits belong to no byte and are not zero; the '8' of the accepted form
  // is 60, which ends in 00.
  for (const char* bad : {"abc", "ab=c", "a===", "aGVsbG8=x", "aGVs*G8=", "aGVsbG9=", "é"})
    EXPECT_FALSE(base64Decode(bad)) << bad;
}

TEST(PngCheck, AcceptsARealPicture) {
  auto info = checkPng(samplePng());
  EXPECT_TRUE(info.ok) << info.error;
  EXPECT_EQ(info.width, 54u);
  EXPECT_EQ(info.height, 72u);
}

TEST(PngCheck, RefusesBrokenOrOversizedPictures) {
  const std::string& good = samplePng();
  std::string badCrc = good;
  badCrc[30] ^= 0x40;  // inside IHDR's data
  // IEND takes the last 12 bytes, so cutting 20 also removes 8 bytes of what stands before it.
  std::string truncated = good.substr(0, good.size() - 20);
  // Every row is there, but image data follows another chunk after it (image data must be one run).
  std::string late = good;
  // Twelve bytes from the end is just before IEND. Both inserted chunks have valid CRCs, so only
  // their order can be at fault.
  late.insert(good.size() - 12, pngChunk("tEXt", std::string("k\0v", 3)) + pngChunk("IDAT", ""));
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "signature"},
      {"header with garbage", good.substr(0, 8) + std::string(200, 'x'), "chunk"},
      {"garbage after IEND", good + "trailing", "after IEND"},
      {"bad CRC", badCrc, "CRC"},
      {"truncated", truncated, "truncated"},
      {"too wide", craftPng(1025, 10, "x"), "larger than"},
      {"too tall", craftPng(10, 4000, "x"), "larger than"},
      {"zero size", craftPng(0, 10, "x"), "empty"},
      {"undecodable pixels", craftPng(10, 10, "not zlib data"), "undecodable"},
      {"chunk out of place after the image data", late, "undecodable"},
  };
  for (auto& c : cases) {
    auto info = checkPng(c.bytes);
    EXPECT_FALSE(info.ok) << c.name;
    // The reason is checked too, so a picture refused on other grounds still fails its case.
    EXPECT_NE(info.error.find(c.why), std::string::npos) << c.name << ": " << info.error;
  }
}

TEST(Form, DecodesPercentPlusAndRepeatedFields) {
  // "%2B" must come out as '+' while a bare '+' becomes a space. A field without '=' has an empty
  // value, "=v" has an empty name, and broken escapes such as "%G1%" stay as written.
  Form f = parseForm("proc=upload&image=ab%2B%2F%3D&name=%E3%81%AF+x&flag&=v&bad=%G1%&&proc=two");
  EXPECT_EQ(f.find("image")->second, "ab+/=");
  EXPECT_EQ(f.find("name")->second, "は x");
  EXPECT_EQ(f.find("flag")->second, "");
  EXPECT_EQ(f.find("")->second, "v");
  EXPECT_EQ(f.find("bad")->second, "%G1%");
  EXPECT_EQ(f.count("proc"), 2u);
  EXPECT_EQ(f.lower_bound("proc")->second, "upload");  // kept in the order sent
}

TEST(Html, EscapesEverythingThatCouldOpenMarkup) {
  // The '&' of the input is escaped once, and those that the escapes themselves bring in are left
  // alone.
  EXPECT_EQ(htmlEscape("<a href=\"x\">'&'</a>"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
}

TEST(Ids, AreFreshHexOf128Bits) {
  std::string a = randomHex128(), b = randomHex128();
  EXPECT_TRUE(isHex32(a));
  EXPECT_NE(a, b);
  EXPECT_FALSE(isHex32("../../etc/passwd"));
  // Dropping one digit and adding 'G' keeps the length at 32, so only the letter can cause the
  // refusal.
  EXPECT_FALSE(isHex32(a.substr(1) + "G"));
}

TEST(Parse, IntegersAndDateTimesAreStrict) {
  EXPECT_EQ(parseInt("-1").value_or(0), -1);
  // The last value is beyond 64 bits, so it must be refused rather than wrapped or clamped.
  for (const char* bad : {"", "1 OR 1=1", "1.5", " 2", "0x10", "99999999999999999999"}) EXPECT_FALSE(parseInt(bad)) << bad;
  EXPECT_TRUE(isDateTime("2024-03-05 18:00:00"));
  // In turn: unpadded fields, a thirteenth month, a 'T' as separator, and no time.
  for (const char* bad : {"2024-3-5 18:00:00", "2024-13-05 18:00:00", "2024-03-05T18:00:00", "2024-03-05"})
    EXPECT_FALSE(isDateTime(bad)) << bad;
}

}  // namespace
}  // namespace gallery::test
