// Display names: what setusername keeps (ordinary names in any script, emoji sequences) and what
// it refuses (contact details in any digits or lookalikes, invisible characters, blank names).
#include <gtest/gtest.h>

#include <string>

#include "user_name.h"

namespace gallery::test {
namespace {

const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";         // 👨‍👩‍👧
const std::string kEngland = "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F";
const std::string kKeycap1 = "1\uFE0F\u20E3";                                     // 1️⃣

std::string times(const std::string& s, int n) {
  std::string out;
  while (n-- > 0) out += s;
  return out;
}

TEST(UserName, KeepsOrdinaryNamesAndEmoji) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"  はなこ  ", "はなこ"},
      {"\u3000ゆめ\u3000", "ゆめ"},
      {"\u00A0Mia\u2003", "Mia"},
      {"ハナ", "ハナ"},
      {"花子", "花子"},
      {"山田 花子", "山田 花子"},
      {"一郎", "一郎"},
      {"九十九", "九十九"},  // a surname: three numerals are no number
      {"百合子", "百合子"},
      {"ジョン・スミス", "ジョン・スミス"},
      {"か\u3099く", "か\u3099く"},  // a voiced mark written apart
      {"Zoë", "Zoë"},
      {"Ａｙａ", "Ａｙａ"},
      {"Маша", "Маша"},
      {"สมชาย", "สมชาย"},
      {"Mia 2", "Mia 2"},
      {"123", "123"},
      {"R2D2", "R2D2"},
      {"Mr.Smith", "Mr.Smith"},
      {"ken 3歳", "ken 3歳"},
      {"';DROP TABLE users--", "';DROP TABLE users--"},
      {"<b>ken</b>", "<b>ken</b>"},
      {"あいうえおかきくけこさしすせそたちつてと", "あいうえおかきくけこさしすせそたちつてと"},
      {kFamily, kFamily},
      {"さくら🌸", "さくら🌸"},
      {"ゆい💕", "ゆい💕"},
      {"👍\U0001F3FD", "👍\U0001F3FD"},  // skin tone
      {"🇯🇵 はな", "🇯🇵 はな"},
      {kKeycap1 + " ken", kKeycap1 + " ken"},
      {"#\uFE0F\u20E3", "#\uFE0F\u20E3"},
      {kEngland, kEngland},
      {"\u2764\uFE0F", "\u2764\uFE0F"},  // emoji style
      {"\u2764\uFE0E", "\u2764\uFE0E"},  // text style
      {"\u263A", "\u263A"},              // a symbol that is also an emoji, without a selector
      {times(kFamily, 20), times(kFamily, 20)},  // a sequence is one character
  };
  for (auto& c : cases) {
    std::string why;
    auto name = checkUserName(c.in, why);
    ASSERT_TRUE(name) << c.in << ": " << why;
    EXPECT_EQ(*name, c.out);
  }
}

TEST(UserName, RefusesContactDetailsInvisibleAndBlankNames) {
  struct Case {
    std::string in;
    const char* why;
  } cases[] = {
      {"", "empty"},
      {"   ", "empty"},
      {"\xff\xfe", "UTF-8"},
      {"\xed\xa0\x80", "UTF-8"},  // a surrogate
      {"あいうえおかきくけこさしすせそたちつてとな", "longer than 20"},
      {times(kFamily, 21), "longer than 20"},
      {std::string(2000, 'a'), "longer than 20"},
      // Controls and direction overrides.
      {"abc\x01", "control"},
      {"ab\ncd", "control"},
      {std::string("ab\0cd", 5), "control"},
      {"a\u202E" "b", "control"},
      {"ha\u061Cna", "control"},
      // Invisible characters outside emoji sequences.
      {"ha\u2060na", "invisible"},
      {"ha\u2064na", "invisible"},
      {"ha\u200Bna", "invisible"},
      {"\uFEFFhana", "invisible"},
      {"ha\u00ADna", "invisible"},
      {"a\u200Db", "invisible"},
      {"\U0001F468\u200D", "invisible"},  // a joiner with nothing to join
      {"a\uFE0F", "invisible"},
      {"hana\U000E0068\U000E0069", "invisible"},  // text hidden in tag characters
      {"\U000E0041\U000E0042", "invisible"},
      {"\U0001F3F4\U000E0075\U000E0073\U000E0078\U000E0078\U000E007F", "invisible"},  // no such subdivision
      {"\u3164", "invisible"},
      {"\u3164\u3164\u3164", "invisible"},
      {"\uFFA0", "invisible"},
      // Nothing that shows.
      {"\u2800", "shows nothing"},
      {"\u2800\u2800 \u2800", "shows nothing"},
      {"\u0301", "shows nothing"},
      {"a\u0301\u0302\u0303\u0304", "stacked marks"},
      {"\uE000", "not every device"},
      {"a\u0378", "not every device"},
      // Numbers, in any digits.
      {"1234", "four or more digits"},
      {"call 090-1234", "four or more digits"},
      {"１２３４", "four or more digits"},
      {"12 34", "four or more digits"},
      {"①②③④⑤⑥", "four or more digits"},
      {"٠٩٠١٢٣٤٥", "four or more digits"},
      {"〇九〇一二三四五六七八", "four or more digits"},
      {"¹²³⁴⁵", "four or more digits"},
      {"𝟎𝟗𝟎𝟏𝟐𝟑", "four or more digits"},
      {"090/123/456/78", "four or more digits"},
      {"090ー1234", "four or more digits"},
      {"09🍓01🍓23", "four or more digits"},
      {times(kKeycap1, 4), "four or more digits"},
      {"09a01b23c45d67e8", "six or more digits"},
      // E-mail addresses.
      {"kid@example", "e-mail"},
      {"kid＠example", "e-mail"},
      {"hana﹫mail", "e-mail"},
      {"hana(at)mail", "e-mail"},
      // Web addresses.
      {"http://x", "web address"},
      {"www site", "web address"},
      {"mypage.com", "web address"},
      {"ＭＹＰＡＧＥ．ＪＰ", "web address"},
      {"hana。com", "web address"},
      {"hana｡com", "web address"},
      {"hana.fr", "web address"},
      {"x.tk", "web address"},
      {"hana dot com", "web address"},
      {"hana(dot)shop", "web address"},
      {"hanaドットcom", "web address"},
      {"hana · com", "web address"},
      {"hana.\u0441\u043Em", "web address"},  // Cyrillic 'с' and 'о'
      {"hana.c〇m", "web address"},
      {"はな.jp", "web address"},
  };
  for (auto& c : cases) {
    std::string why;
    EXPECT_FALSE(checkUserName(c.in, why)) << c.in;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.in << ": " << why;
  }
}

}  // namespace
}  // namespace gallery::test
