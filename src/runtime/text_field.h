#pragma once
// A box of text. Editable fields take typed text (and input-method text) while they have focus.
#include <cstdint>
#include <string>

#include "runtime/display_object.h"

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::string font = "Noto Sans CJK JP";
  double size = 24;
  std::uint32_t color = 0xFF000000;  // ARGB
  bool bold = false;
  TextAlign align = TextAlign::Left;
};

class TextField : public DisplayObject {
 public:
  TextField() = default;
  TextField(double width, double height) : boxWidth_(width), boxHeight_(height) {}

  const std::string& text() const { return text_; }  // UTF-8
  void setText(std::string t) { text_ = std::move(t); }
  void appendText(const std::string& t) { text_ += t; }
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f) { format_ = f; }
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBox(double w, double h) { boxWidth_ = w; boxHeight_ = h; }
  bool multiline() const { return multiline_; }
  void setMultiline(bool m) { multiline_ = m; }
  // Editable ("input") fields take focus on a touch and then typed text.
  bool editable() const { return editable_; }
  void setEditable(bool e) { editable_ = e; }
  int maxChars() const { return maxChars_; }  // 0: no limit
  void setMaxChars(int n) { maxChars_ = n; }

  // Typed text and the delete key, from the host through the stage; both send "change".
  void typeText(const std::string& utf8);
  void deleteBackward();

  Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
  bool hitContent(Point local) const override { return contentBounds().contains(local.x, local.y); }

 private:
  std::string text_;
  TextFormat format_;
  double boxWidth_ = 100, boxHeight_ = 30;
  bool multiline_ = false, editable_ = false;
  int maxChars_ = 0;
};

}  // namespace rt
