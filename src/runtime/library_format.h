#pragma once
// The parsed form of a library file: one SymbolDef per symbol, and the parser that makes them from
// the text format described in assets/README.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip_def.h"
#include "runtime/graphics.h"
#include "runtime/text_field.h"

namespace rt {

struct TextDef {
  std::string text;
  std::string font;  // a font symbol; empty: the default family of TextFormat
  TextFormat format;
  double width = 100, height = 30;
  bool editable = false, multiline = false;
  int maxChars = 0;
};

// Something a symbol names that only the whole library can check.
struct SymbolRef {
  enum class Kind { Symbol, Font, Label, Action };  // Label: a goto's, in the same clip
  Kind kind;
  std::string name;
  int line;
};

struct SymbolDef {
  enum class Kind { Clip, Shape, Text, Bitmap, Sound, Font };
  Kind kind = Kind::Clip;
  std::string name;
  std::string file;  // the library file it was read from, as named to the parser
  int line = 0;      // the line that starts it

  std::shared_ptr<ClipDef> clip;  // Clip
  Graphics graphics;              // Shape, drawn Bitmap
  TextDef text;                   // Text
  std::string path;               // Bitmap from a file, Sound: resolved against the file's folder
  bool smoothing = false;         // Bitmap
  struct {
    int width = 0, height = 0;
  } size;                         // drawn Bitmap: its pixels (0 for one from a file)
  std::string family;             // Font
  std::vector<SymbolRef> refs;

  std::string where(int atLine) const { return file + ":" + std::to_string(atLine); }
  std::string where() const { return where(line); }
};

using SymbolDefPtr = std::shared_ptr<SymbolDef>;

struct ParsedLibrary {
  std::vector<SymbolDefPtr> symbols;  // in file order; inline shapes and texts of a clip included
  std::vector<std::string> errors;    // "file:line: symbol Name: what is wrong"
};

// Never throws on bad input: every problem becomes one error and parsing goes on with the next
// line. Relative file names of bitmaps and sounds are resolved against sourceName's folder.
ParsedLibrary parseLibrary(std::string_view text, const std::string& sourceName);

// The name given to the n-th line's inline shape or text of a clip; no symbol of a file can
// be called like this.
std::string inlineSymbolName(const std::string& clip, int line);

}  // namespace rt
