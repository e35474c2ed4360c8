/*
 * Checks and converts the small pieces of text the server handles: table names, UTF-8, integers,
 * hex ids and local date-times. Both UTF-8 checks go through one strict decoder, so malformed
 * bytes fail either of them. Date parsing leans on the other helpers: the shape is checked first,
 * the fields are read as integers, and the result is formatted back to prove that the moment
 * exists. Parsing and formatting both use the process's time zone, so stored strings keep their
 * meaning only while that zone stays the same. The one mutable state is the optional stopped
 * clock.
 */
#include "text.h"

#include <sys/random.h>

#include <cctype>
#include <charconv>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace gallery {

bool isTable(std::string_view name) {
  for (auto t : kTables)
    if (t == name) return true;
  return false;
}

std::string_view sweetNameJa(std::string_view t) {
  if (t == "alvetta") return "カップケーキ";
  if (t == "brisomel") return "デコレーションケーキ";
  if (t == "corvanti") return "シュータワー";
  if (t == "delphira") return "チョコレート";
  return "おかし";
}

std::string_view sweetNameEn(std::string_view t) {
  if (t == "alvetta") return "Cupcake";
  if (t == "brisomel") return "Party cake";
  if (t == "corvanti") return "Puff tower";
  if (t == "delphira") return "Chocolate";
  return "Sweets";
}

// One pass over the input, so the '&' of an entity just written is not escaped again. Both quote
// marks are covered, which lets the result stand inside either kind of quoted attribute.
std::string htmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
// Decodes UTF-8 into code points; false on any malformed, overlong or surrogate sequence.
bool decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size()) return false;
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    // Smallest code point that needs each length, indexed by `extra`. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

// The range from U+200B to U+200F includes the zero-width joiner, so noControlChars refuses text
// with joined emoji sequences.
bool isControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF;
}
}  // namespace

bool validUtf8(std::string_view s) {
  std::vector<char32_t> cps;
  return decodeUtf8(s, cps);
}

bool noControlChars(std::string_view s) {
  std::vector<char32_t> cps;
  if (!decodeUtf8(s, cps)) return false;
  for (char32_t c : cps)
    if (isControl(c)) return false;
  return true;
}

std::optional<int64_t> parseInt(std::string_view s) {
  // 19 characters, sign included, hold the largest int64_t; a 19-digit value above it is caught by
  // from_chars as out of range.
  if (s.empty() || s.size() > 19) return std::nullopt;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first non-digit without an error, so "12x" is refused only because p
  // falls short of the end.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string randomHex128() {
  unsigned char buf[16];
  size_t got = 0;
  // getrandom may return fewer bytes than asked for, so the loop continues from where it stopped.
  while (got < sizeof buf) {
    ssize_t r = getrandom(buf + got, sizeof buf - got, 0);
    if (r < 0) throw std::runtime_error("getrandom failed");
    got += size_t(r);
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : buf) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

bool isHex32(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

static std::string formatLocal(int64_t epoch, const char* fmt) {
  time_t t = time_t(epoch);
  struct tm tm;
  localtime_r(&t, &tm);
  char buf[32];
  strftime(buf, sizeof buf, fmt, &tm);
  return buf;
}

std::string localDateTime(int64_t epoch) { return formatLocal(epoch, "%Y-%m-%d %H:%M:%S"); }
std::string localDate(int64_t epoch) { return formatLocal(epoch, "%Y-%m-%d"); }

std::optional<int64_t> parseLocalDateTime(std::string_view s) {
  if (!isDateTime(s)) return std::nullopt;
  struct tm tm {};
  // isDateTime has already found digits at these positions, so parseInt has a value to
  // dereference.
  auto field = [&](size_t at, size_t n) { return int(*parseInt(s.substr(at, n))); };
  tm.tm_year = field(0, 4) - 1900;
  tm.tm_mon = field(5, 2) - 1;
  tm.tm_mday = field(8, 2);
  tm.tm_hour = field(11, 2);
  tm.tm_min = field(14, 2);
  tm.tm_sec = field(17, 2);
  // Lets mktime decide whether daylight saving applies. With 0, a summer time would come out an
  // hour off and fail the comparison below.
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  // mktime moves a 30 February or a time skipped by daylight saving elsewhere; those name no moment.
  if (t == time_t(-1) || localDateTime(t) != s) return std::nullopt;
  return int64_t(t);
}

static std::optional<int64_t> stoppedAt;

int64_t nowEpoch() { return stoppedAt ? *stoppedAt : int64_t(time(nullptr)); }
void stopClockAt(int64_t epoch) { stoppedAt = epoch; }

bool isDateTime(std::string_view s) {
  static const char* shape = "dddd-dd-dd dd:dd:dd";
  if (s.size() != 19) return false;
  for (size_t i = 0; i < 19; ++i) {
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != shape[i]) return false;
  }
  int mo = (s[5] - '0') * 10 + (s[6] - '0'), d = (s[8] - '0') * 10 + (s[9] - '0');
  int h = (s[11] - '0') * 10 + (s[12] - '0'), mi = (s[14] - '0') * 10 + (s[15] - '0');
  int se = (s[17] - '0') * 10 + (s[18] - '0');
  // The day is checked only against 31, whatever the month: "2023-02-30 10:00:00" passes here and
  // is refused by parseLocalDateTime. A leap second, 60, is refused.
  return mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h < 24 && mi < 60 && se < 60;
}

}  // namespace gallery
