#include "user_name.h"

#include <unicode/brkiter.h>
#include <unicode/idna.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace gallery {
namespace {

using icu::UnicodeString;

constexpr int kMaxChars = 20;
// Beyond this the name cannot be 20 characters, however it is spaced; checking stops early.
constexpr size_t kMaxBytes = 1024;
// A letter with its marks; more than this outside an emoji sequence is marks stacked up the page.
constexpr int kMaxCodePointsPerChar = 4;

void succeeded(UErrorCode err) {
  if (U_FAILURE(err)) throw std::runtime_error(std::string("ICU: ") + u_errorName(err));
}

// ICU's services, opened once. Their read-only uses here are safe from several threads at once.
class Icu {
 public:
  static const Icu& get() {
    static const Icu icu;
    return icu;
  }

  // NFKC with case folding: compatibility forms (①, ｆ, ¹, 𝟎, ﹫) become what they stand for.
  UnicodeString fold(const UnicodeString& s) const {
    UErrorCode err = U_ZERO_ERROR;
    UnicodeString out = fold_->normalize(s, err);
    succeeded(err);
    return out;
  }

  // A fresh iterator over user-perceived characters (an emoji sequence is one); iterators are
  // not shared between threads, and making one is cheap next to a request.
  static std::unique_ptr<icu::BreakIterator> characters() {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
    succeeded(err);
    return it;
  }

  // The ASCII character `c` passes for: '.' for what an address bar reads as a dot ('。', '．')
  // and for lookalikes of '.' and '·'; the ASCII letter a confusable letter looks like
  // (Cyrillic 'о'), in lower case. Anything else is itself.
  UChar32 passesFor(UChar32 c) const {
    if (c < 0x80) return c;
    UErrorCode err = U_ZERO_ERROR;
    icu::IDNAInfo info;
    UnicodeString label;
    idna_->nameToUnicode(UnicodeString(u"a").append(c).append(u'a'), label, info, err);
    if (U_SUCCESS(err) && !info.hasErrors() && label == u"a.a") return '.';
    UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(spoof_.get(), 0, UnicodeString(c), skeleton, &err);
    if (U_FAILURE(err) || skeleton.countChar32() != 1) return c;
    UChar32 s = skeleton.char32At(0);
    if (s == 0xB7) return '.';
    return s < 0x80 ? u_tolower(s) : c;  // skeletons keep case: 〇 is 'O'
  }

 private:
  Icu() : spoof_(nullptr, uspoof_close) {
    UErrorCode err = U_ZERO_ERROR;
    fold_ = icu::Normalizer2::getNFKCCasefoldInstance(err);
    spoof_.reset(uspoof_open(&err));
    idna_.reset(icu::IDNA::createUTS46Instance(UIDNA_DEFAULT, err));
    succeeded(err);
  }

  const icu::Normalizer2* fold_ = nullptr;
  std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> spoof_;
  std::unique_ptr<icu::IDNA> idna_;
};

bool isSpace(UChar32 c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; }

bool isControl(UChar32 c) {
  int8_t t = u_charType(c);
  return t == U_CONTROL_CHAR || t == U_LINE_SEPARATOR || t == U_PARAGRAPH_SEPARATOR ||
         u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
}

// Draws nothing by itself: format characters and the default-ignorables (joiners, variation
// selectors, tag characters, the Hangul fillers).
bool isHidden(UChar32 c) {
  return u_charType(c) == U_FORMAT_CHAR || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Unassigned or private: nothing we can check, and no device shows it the same as the next.
bool isUnknown(UChar32 c) {
  int8_t t = u_charType(c);
  return t == U_UNASSIGNED || t == U_PRIVATE_USE_CHAR;
}

// A character starting with this draws something: not a space, not a mark without its letter,
// not the blank braille cell.
bool shows(UChar32 c) {
  int8_t t = u_charType(c);
  return u_isgraph(c) && t != U_NON_SPACING_MARK && t != U_ENCLOSING_MARK && t != U_COMBINING_SPACING_MARK &&
         c != 0x2800;
}

bool isRecommendedEmoji(const UnicodeString& s) {
  return u_stringHasBinaryProperty(s.getBuffer(), s.length(), UCHAR_RGI_EMOJI);
}

// A recommended emoji or emoji sequence (ZWJ sequences, skin tones, flags, keycaps, subdivision
// flags), or one of them asked for in text style (U+FE0E where the emoji style has U+FE0F).
bool isEmoji(const UnicodeString& cluster) {
  if (isRecommendedEmoji(cluster)) return true;
  if (cluster.countChar32() != 2 || !cluster.endsWith(u"\uFE0E")) return false;
  UnicodeString emojiStyle(cluster);
  return isRecommendedEmoji(emojiStyle.replace(emojiStyle.length() - 1, 1, u'\uFE0F'));
}

// What is wrong with the characters themselves, or nullptr.
const char* characterFault(const UnicodeString& name) {
  auto chars = Icu::characters();
  chars->setText(name);
  int count = 0;
  bool showsSomething = false;
  for (int32_t start = chars->first(), end = chars->next(); end != icu::BreakIterator::DONE;
       start = end, end = chars->next()) {
    if (++count > kMaxChars) return "name is longer than 20 characters";
    UnicodeString cluster(name, start, end - start);
    bool hidden = false;
    for (int32_t i = 0; i < cluster.length(); i = cluster.moveIndex32(i, 1)) {
      UChar32 c = cluster.char32At(i);
      if (isControl(c)) return "name contains a control character";
      if (isHidden(c)) hidden = true;
      else if (isUnknown(c)) return "name contains a character not every device can show";
    }
    bool emoji = isEmoji(cluster);
    if (hidden && !emoji) return "name contains an invisible character";
    if (!emoji && cluster.countChar32() > kMaxCodePointsPerChar) return "name contains a character with stacked marks";
    showsSomething = showsSomething || shows(cluster.char32At(0));
  }
  return showsSomething ? nullptr : "name shows nothing";
}

// Letters end a number. Spaces, dashes, slashes, symbols and emoji may sit between the digits of
// a phone number, and so may modifier letters ('ー' is a dash in written Japanese numbers).
bool endsNumber(UChar32 c) {
  int8_t t = u_charType(c);
  return t == U_UPPERCASE_LETTER || t == U_LOWERCASE_LETTER || t == U_TITLECASE_LETTER || t == U_OTHER_LETTER;
}

// Phone numbers in any digits: every character with a numeric value counts (Arabic-Indic digits,
// kanji numerals). A run of four is a number; six in all is one spread out between letters.
const char* digitFault(const UnicodeString& folded) {
  int run = 0, total = 0;
  for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
    UChar32 c = folded.char32At(i);
    if (u_getNumericValue(c) != U_NO_NUMERIC_VALUE) {
      if (++run >= 4) return "name must not contain a number of four or more digits";
      if (++total >= 6) return "name must not contain six or more digits";
    } else if (endsNumber(c)) {
      run = 0;
    }
  }
  return nullptr;
}

bool isAsciiLetter(char32_t c) { return c >= 'a' && c <= 'z'; }

// Replaces `word` by `by`; when `alone`, only where no ASCII letter touches it ("dot", not "dotty").
void replaceWord(std::u32string& s, std::u32string_view word, char32_t by, bool alone) {
  for (size_t at = s.find(word); at != std::u32string::npos; at = s.find(word, at + 1)) {
    size_t after = at + word.size();
    if (alone && ((at > 0 && isAsciiLetter(s[at - 1])) || (after < s.size() && isAsciiLetter(s[after])))) continue;
    s.replace(at, word.size(), 1, by);
  }
}

// The folded name as someone would type it into an address bar or a mail form: lookalikes as
// the ASCII they pass for, and "dot" and "(at)" spelled out as '.' and '@'.
std::u32string asTyped(const UnicodeString& folded) {
  std::u32string s;
  for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) s += Icu::get().passesFor(folded.char32At(i));
  replaceWord(s, U"dot", '.', true);
  replaceWord(s, U"ドット", '.', false);
  replaceWord(s, U"(at)", '@', false);
  replaceWord(s, U"[at]", '@', false);
  return s;
}

bool isGap(char32_t c) { return c == ' ' || c == '(' || c == ')' || c == '[' || c == ']'; }

// Top-level domains people would put in a name; every two-letter word is a country's.
bool isGenericTld(std::u32string_view w) {
  static constexpr std::u32string_view kTlds[] = {
      U"com",  U"net",  U"org",   U"info", U"biz",    U"app",   U"dev",  U"xyz",  U"link",    U"site",
      U"shop", U"store", U"online", U"top", U"club",   U"live",  U"fun",  U"blog", U"page",    U"tech",
      U"space", U"website", U"icu", U"vip", U"cloud",  U"tokyo"};
  for (auto t : kTlds)
    if (w == t) return true;
  return false;
}

// A letter or digit, a dot (spaces or brackets around it allowed) and a top-level domain:
// "hana.com", "x.tk", "hana . co . jp".
bool hasDomain(const std::u32string& s) {
  for (size_t dot = s.find('.'); dot != std::u32string::npos; dot = s.find('.', dot + 1)) {
    size_t left = dot;
    while (left > 0 && isGap(s[left - 1])) --left;
    if (left == 0 || !u_isalnum(UChar32(s[left - 1]))) continue;
    size_t word = dot + 1;
    while (word < s.size() && isGap(s[word])) ++word;
    size_t end = word;
    while (end < s.size() && isAsciiLetter(s[end])) ++end;
    std::u32string_view tld = std::u32string_view(s).substr(word, end - word);
    if (tld.size() == 2 || isGenericTld(tld)) return true;
  }
  return false;
}

const char* addressFault(const std::u32string& typed) {
  if (typed.find('@') != std::u32string::npos) return "name must not contain an e-mail address";
  if (typed.find(U"://") != std::u32string::npos || typed.find(U"www") != std::u32string::npos || hasDomain(typed))
    return "name must not contain a web address";
  return nullptr;
}

}  // namespace

std::optional<std::string> checkUserName(std::string_view raw, std::string& why) {
  auto refuse = [&why](const char* text) {
    why = text;
    return std::nullopt;
  };
  if (raw.size() > kMaxBytes) return refuse("name is longer than 20 characters");
  std::vector<UChar32> cps;
  std::vector<size_t> starts;  // byte offset of each code point, and the end
  for (int32_t i = 0, n = int32_t(raw.size()); i < n;) {
    starts.push_back(size_t(i));
    UChar32 c;
    U8_NEXT(raw.data(), i, n, c);
    if (c < 0) return refuse("name is not valid UTF-8");
    cps.push_back(c);
  }
  starts.push_back(raw.size());
  size_t b = 0, e = cps.size();
  while (b < e && isSpace(cps[b])) ++b;
  while (e > b && isSpace(cps[e - 1])) --e;
  if (b == e) return refuse("name is empty");
  std::string_view trimmed = raw.substr(starts[b], starts[e] - starts[b]);

  UnicodeString name = UnicodeString::fromUTF8(icu::StringPiece(trimmed.data(), int32_t(trimmed.size())));
  if (const char* fault = characterFault(name)) return refuse(fault);
  UnicodeString folded = Icu::get().fold(name);
  if (const char* fault = digitFault(folded)) return refuse(fault);
  if (const char* fault = addressFault(asTyped(folded))) return refuse(fault);
  return std::string(trimmed);
}

}  // namespace gallery
