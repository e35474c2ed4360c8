/*
 * Turns parsed symbol definitions into live display objects. Text goes through parseLibrary into
 * one map of symbols that spans the loaded files, validate() then checks what the symbols name and
 * fills the bitmap cache, and create() makes instances from the map. Actions must be registered
 * before validate() runs, since it looks each called name up, and a class binding only affects
 * clips created after it. Loading and checking append to one error list, and each step succeeds
 * when that list did not grow during it.
 */
#include "runtime/library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "runtime/bitmap.h"
#include "runtime/library_format.h"
#include "runtime/png.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"
#include "runtime/trace.h"

namespace rt {
namespace {

// Not owned: setCurrent() stores the pointer and the destructor of the library it points to clears
// it.
Library* currentLibrary = nullptr;

// The pixels of a bitmap symbol: its drawing lines rasterised (particle images, stars), or its
// PNG file decoded; null with the reason in why.
BitmapDataPtr loadBitmap(const SymbolDef& def, std::string& why) {
  // The parser leaves the size at 0 for a bitmap with file=, so a width above 0 means drawing
  // lines are to be rasterised. The drawing goes through a temporary Shape because
  // drawDisplayObject takes a display object, not bare graphics.
  if (def.size.width > 0) {
    auto data = std::make_shared<BitmapData>(def.size.width, def.size.height, true, 0);
    Shape drawing;
    drawing.graphics() = def.graphics;
    drawDisplayObject(drawing, *data, DrawOptions{});
    return data;
  }
  auto decoded = decodePNGFile(def.path);
  if (decoded) return decoded.value();
  why = decoded.error();  // names the file
  return nullptr;
}

const char* kindName(SymbolDef::Kind k) {
  switch (k) {
    case SymbolDef::Kind::Clip: return "clip";
    case SymbolDef::Kind::Shape: return "shape";
    case SymbolDef::Kind::Text: return "text";
    case SymbolDef::Kind::Bitmap: return "bitmap";
    case SymbolDef::Kind::Sound: return "sound";
    case SymbolDef::Kind::Font: return "font";
  }
  return "symbol";
}

// Clips inside clips deeper than this are refused: only a clip that holds itself gets there.
constexpr int MAX_NESTING = 64;
int nesting = 0;  // clips being made, one inside the other

// A clip that holds itself, directly or through others, would be made without end.
void reportCycles(const std::map<std::string, SymbolDefPtr>& symbols,
                  std::vector<std::string>& errors) {
  // New must stay first: state[name] inserts a zero value for a name not seen yet, and that has to
  // read as New.
  enum State { New, OnPath, Done };
  std::map<std::string, State> state;
  std::vector<std::string> path;
  // Depth-first walk in which path holds the names from the starting symbol down to the current
  // one. Meeting a name that is OnPath closes a cycle, while one that is Done was fully walked and
  // is merely shared. With A placing B and B placing A, the walk from A reports the line in B as
  // "places A, which holds it (A > B > A)".
  std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& def) {
    state[def.name] = OnPath;
    path.push_back(def.name);
    for (const SymbolRef& ref : def.refs) {
      auto placed = symbols.find(ref.name);
      // Names without a definition are skipped here because validate() has already reported them.
      if (ref.kind != SymbolRef::Kind::Symbol || placed == symbols.end()) continue;
      if (state[ref.name] == New) {
        visit(*placed->second);
      } else if (state[ref.name] == OnPath) {
        std::string chain;
        for (auto at = std::find(path.begin(), path.end(), ref.name); at != path.end(); ++at)
          chain += *at + " > ";
        errors.push_back(def.where(ref.line) + ": symbol " + def.name + ": places " + ref.name +
                         ", which holds it (" + chain + ref.name + ")");
      }
    }
    path.pop_back();
    state[def.name] = Done;
  };
  for (const auto& [name, def] : symbols)
    if (state[name] == New) visit(*def);
}

}  // namespace

Library::Library() = default;

Library::~Library() {
  if (currentLibrary == this) currentLibrary = nullptr;
}

bool Library::loadDirectory(const std::string& dir) {
  namespace fs = std::filesystem;
  // Remembered so that errors left by earlier loads do not make this one fail.
  std::size_t before = errors_.size();
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".clips" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // A folder that cannot be walked to its end loads nothing, not even the files found so far.
  if (ec) {
    errors_.push_back(dir + ": cannot read the folder (" + ec.message() + ")");
    return false;
  }
  if (files.empty()) {
    errors_.push_back(dir + ": no *.clips files");
    return false;
  }
  // Directory order is unspecified. Sorting makes it repeatable which definition of a duplicated
  // name comes first and in what order errors appear.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    if (!in) {
      errors_.push_back(f.string() + ": cannot read the file");
      // The remaining files are still loaded, so one run collects the problems of all of them.
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    loadText(text.str(), f.string());
  }
  return errors_.size() == before;
}

bool Library::loadText(const std::string& text, const std::string& sourceName) {
  std::size_t before = errors_.size();
  ParsedLibrary parsed = parseLibrary(text, sourceName);
  errors_.insert(errors_.end(), parsed.errors.begin(), parsed.errors.end());
  for (auto& def : parsed.symbols) {
    // emplace leaves an existing entry alone, so the first definition wins and the second is
    // reported and dropped.
    auto [it, added] = symbols_.emplace(def->name, def);
    if (!added) {
      errors_.push_back(def->where() + ": symbol " + def->name + ": defined twice (first at " +
                        it->second->where() + ")");
      continue;
    }
    // This is a plain pointer back to the library, so the library must outlive the clips made from
    // its definitions. It is also what of() reads.
    if (def->clip) def->clip->factory = this;
  }
  return errors_.size() == before;
}

bool Library::validate() {
  std::size_t before = errors_.size();
  for (const auto& [name, def] : symbols_) {
    // The init capture gives the lambda a plain reference to def, because C++17 does not allow
    // capturing a structured binding directly.
    auto fail = [&, &def = def](int line, const std::string& what) {
      errors_.push_back(def->where(line) + ": symbol " + def->name + ": " + what);
    };
    for (const SymbolRef& ref : def->refs) {
      auto target = symbols_.find(ref.name);
      const SymbolDef* t = target == symbols_.end() ? nullptr : target->second.get();
      switch (ref.kind) {
        case SymbolRef::Kind::Symbol:
          if (!t) {
            fail(ref.line, "unknown symbol '" + ref.name + "'");
          } else if (t->kind == SymbolDef::Kind::Sound || t->kind == SymbolDef::Kind::Font) {
            fail(ref.line, "'" + ref.name + "' is a " + kindName(t->kind) + " and cannot be placed");
          }
          break;
        case SymbolRef::Kind::Font:
          if (!t || t->kind != SymbolDef::Kind::Font) fail(ref.line, "unknown font '" + ref.name + "'");
          break;
        case SymbolRef::Kind::Label: {
          // def->clip is set here because the parser records Label references only for script
          // lines inside a clip. Gotos with a frame number never get this far, as the parser
          // checks those itself.
          const auto& labels = def->clip->labels;
          if (std::none_of(labels.begin(), labels.end(),
                           [&](const FrameLabel& l) { return l.name == ref.name; }))
            fail(ref.line, "no label '" + ref.name + "' in this clip");
          break;
        }
        case SymbolRef::Kind::Action:
          if (!actions_.count(ref.name)) fail(ref.line, "no action '" + ref.name + "' is registered");
          break;
      }
    }
    // Decoding now brings a bad picture to light before its first use, and the result stays in the
    // cache that bitmap() reads.
    if (def->kind == SymbolDef::Kind::Bitmap && !bitmaps_.count(name)) {
      std::string why;
      bitmaps_[name] = loadBitmap(*def, why);
      if (!bitmaps_[name]) fail(def->line, why);
    }
    // Only the presence of the file is checked; its contents are not read.
    if (def->kind == SymbolDef::Kind::Sound && !std::filesystem::is_regular_file(def->path))
      fail(def->line, "no sound file '" + def->path + "'");
  }
  reportCycles(symbols_, errors_);
  return errors_.size() == before;
}

bool Library::has(const std::string& symbol) const { return symbols_.count(symbol) > 0; }

std::vector<std::string> Library::symbols() const {
  std::vector<std::string> names;
  // The slash comes from inlineSymbolName(), and the parser accepts no slash in a name written in
  // a file, so this drops exactly the inline symbols.
  for (const auto& [name, def] : symbols_)
    if (name.find('/') == std::string::npos) names.push_back(name);  // not the inline ones
  return names;
}

DisplayObjectPtr Library::create(const std::string& symbol, const std::string& instanceName) const {
  auto it = symbols_.find(symbol);
  if (it == symbols_.end()) {
    trace("Library: no symbol \"" + symbol + "\"");
    return nullptr;
  }
  const SymbolDef& def = *it->second;
  DisplayObjectPtr obj;
  switch (def.kind) {
    case SymbolDef::Kind::Clip: {
      // With 64 clips still being made, the 65th inside them is refused with null, which ends the
      // recursion before the stack runs out.
      if (nesting == MAX_NESTING) {
        trace("Library: clips nested " + std::to_string(MAX_NESTING) + " deep at \"" + symbol +
              "\"; does it hold itself?");
        return nullptr;
      }
      ++nesting;
      // The destructor lowers the count on every way out of this case, including the early return
      // below and an exception from a bound factory.
      struct Leave {
        ~Leave() { --nesting; }
      } leave;
      ClipInit init{def.clip, instanceName};
      // A binding for the symbol's own name comes before one for its base class; with neither, the
      // clip is a plain MovieClip.
      auto bound = bindings_.find(def.name);
      if (bound == bindings_.end() && !def.clip->baseClass.empty())
        bound = bindings_.find(def.clip->baseClass);
      if (bound == bindings_.end()) return std::make_shared<MovieClip>(init);
      obj = bound->second(init);
      if (!obj) trace("Library: the class bound to \"" + symbol + "\" made no clip");
      break;
    }
    case SymbolDef::Kind::Shape: {
      auto shape = std::make_shared<Shape>();
      shape->graphics() = def.graphics;
      obj = shape;
      break;
    }
    case SymbolDef::Kind::Text: {
      const TextDef& t = def.text;
      auto field = std::make_shared<TextField>(t.width, t.height);
      TextFormat format = t.format;
      // When the font symbol is missing or has no family, the format keeps the font it already
      // had.
      if (auto font = symbols_.find(t.font); font != symbols_.end() && !font->second->family.empty())
        format.font = font->second->family;
      field->setFormat(format);
      field->setText(t.text);
      field->setEditable(t.editable);
      field->setMultiline(t.multiline);
      field->setMaxChars(t.maxChars);
      obj = field;
      break;
    }
    case SymbolDef::Kind::Bitmap:
      // Instances of one symbol share the cached pixels.
      obj = std::make_shared<Bitmap>(bitmap(symbol), def.smoothing);
      break;
    case SymbolDef::Kind::Sound:
    case SymbolDef::Kind::Font:
      trace("Library: \"" + symbol + "\" is a " + kindName(def.kind) + ", not a display object");
      return nullptr;
  }
  if (obj && !instanceName.empty()) obj->setName(instanceName);
  return obj;
}

BitmapDataPtr Library::bitmap(const std::string& symbol) const {
  if (auto cached = bitmaps_.find(symbol); cached != bitmaps_.end()) return cached->second;
  auto it = symbols_.find(symbol);
  // An unknown name is not cached, so a symbol loaded later under that name is still found.
  if (it == symbols_.end() || it->second->kind != SymbolDef::Kind::Bitmap) {
    trace("Library: no bitmap \"" + symbol + "\"");
    return nullptr;
  }
  std::string why;
  auto data = loadBitmap(*it->second, why);
  if (!data) trace("Library: bitmap " + symbol + ": " + why);
  bitmaps_[symbol] = data;  // a failure is not retried (nor traced) on every use
  return data;
}

std::string Library::soundFile(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  if (it == symbols_.end() || it->second->kind != SymbolDef::Kind::Sound) return "";
  return it->second->path;
}

std::shared_ptr<const ClipDef> Library::clip(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  if (it == symbols_.end()) return nullptr;
  // No test of the kind is needed, since the parser sets clip for clip symbols alone.
  return it->second->clip;
}

void Library::bind(const std::string& className, ClipFactory factory) {
  bindings_[className] = std::move(factory);
}

void Library::registerAction(const std::string& name, std::function<void(MovieClip&)> fn) {
  actions_[name] = std::move(fn);
}

void Library::runAction(const std::string& name, MovieClip& clip) const {
  auto it = actions_.find(name);
  if (it == actions_.end()) {
    trace("Library: no action \"" + name + "\" (called by " + clip.definition().symbol + " " +
          clip.name() + " at frame " + std::to_string(clip.currentFrame()) + ")");
    return;
  }
  auto fn = it->second;  // the action may register another under its own name
  fn(clip);
}

const Library* Library::of(const MovieClip& clip) {
  // The cast gives null both for a definition without a factory and for one whose factory is not a
  // Library.
  return dynamic_cast<const Library*>(clip.definition().factory);
}

Library* Library::current() { return currentLibrary; }
void Library::setCurrent(Library* lib) { currentLibrary = lib; }

}  // namespace rt
