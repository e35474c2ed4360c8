/*
 * Edits a field's UTF-8 text by whole code points and dispatches a change event only when an edit
 * altered the text.
 */
#include "runtime/text_field.h"

namespace rt {
namespace {

// Number of UTF-8 code points.
int codePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void TextField::typeText(const std::string& utf8) {
  if (!editable_ || utf8.empty()) return;
  std::string add = utf8;
  if (!multiline_) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
  if (maxChars_ > 0) {
    // Keep whole code points up to the limit.
    int room = maxChars_ - codePoints(text_);
    // With maxChars_ 5 and the text "abcd", room is 1: typing "éx" stops at the x with cut 2,
    // which keeps both bytes of é.
    std::size_t cut = 0;
    for (int taken = 0; cut < add.size(); ++cut) {
      if ((static_cast<unsigned char>(add[cut]) & 0xC0) != 0x80 && taken++ == room) break;
    }
    // setText() ignores the limit, so room can be negative; the loop then never breaks and cut
    // cannot be used.
    add.resize(room > 0 ? cut : 0);
  }
  if (add.empty()) return;
  text_ += add;
  Event e(events::CHANGE);
  dispatchEvent(e);
}

void TextField::deleteBackward() {
  if (!editable_ || text_.empty()) return;
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  Event e(events::CHANGE);
  dispatchEvent(e);
}

}  // namespace rt
