// The reader of library files (the format is described in assets/README.md), line by line. A bad
// line gives its errors and adds nothing to the symbol it is in; a symbol whose own first line is
// bad is still kept, so that the places that use it do not give errors of their own.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "runtime/bitmap_data.h"
#include "runtime/library_format.h"
#include "runtime/library_lex.h"

namespace rt {
namespace {

using lex::Word;
using Words = std::vector<Word>;

// What an attribute handler made of a key=value word.
enum class Took { Yes, No, Bad };

// read() picks one of these sets by the innermost open block. "shape" and "text" stand in both the
// top and the clip set, so inside a clip they start an inline symbol and do not count as a missing
// 'end'.
const std::set<std::string> TOP_WORDS = {"clip", "shape", "text", "bitmap", "sound", "font"};
const std::set<std::string> CLIP_WORDS = {"label", "script", "place", "shape", "text", "end"};
const std::set<std::string> SHAPE_WORDS = {"fill",   "stroke",  "rect", "roundrect", "ellipse",
                                           "circle", "polygon", "path", "end"};

// Reads one text, keeping the open blocks in two pointers. With both null the line is at top
// level; top_ alone is a clip; shape_ equal to top_ is a shape or drawn bitmap of its own; shape_
// different from top_ is an inline shape within a clip. shape_ is never set while top_ is null.
// Each line goes from run() to read(), which hands it to the reader for the open block.
class Parser {
 public:
  explicit Parser(const std::string& file)
      : file_(file), dir_(std::filesystem::path(file).parent_path()) {}

  ParsedLibrary run(std::string_view text) {
    std::size_t at = 0;
    while (at <= text.size()) {
      // min turns "no newline found" into the end of the text, so a last line without a newline is
      // read like the others.
      std::size_t nl = std::min(text.find('\n', at), text.size());
      ++line_;
      // A one-line symbol such as a text or font is current only for its own line; the next line
      // falls back to the open block, or to none.
      current_ = top_;
      auto words = lex::split(text.substr(at, nl - at));
      if (!words) {
        error("a quote is not closed");
      } else if (!words->empty()) {
        read(*words);
      }
      at = nl + 1;
    }
    // Two blocks can be open at the end, an inline shape and its clip, and each gets its own
    // error. line_ is moved back so that the message points at the line that opened the block.
    while (top_) {
      line_ = shape_ ? shapeLine_ : top_->line;
      error(std::string("no 'end' for the ") + blockKind() + " started here");
      closeBlock();
    }
    return std::move(out_);
  }

 private:
  // --- messages and values ---

  const char* blockKind() const {
    if (!shape_) return "clip";
    return shape_->kind == SymbolDef::Kind::Bitmap ? "bitmap" : "shape";
  }

  // The prefix comes from line_ and current_, so both must be up to date before anything is
  // reported.
  void error(const std::string& what) {
    std::string msg = file_ + ":" + std::to_string(line_) + ": ";
    if (current_) msg += "symbol " + current_->name + ": ";
    out_.errors.push_back(msg + what);
  }

  // As in the other value readers, out keeps its old value when the text is bad. Bad means the
  // error has been reported already, whereas No leaves it to the caller to report an unknown key.
  Took num(const std::string& key, const std::string& v, double& out) {
    if (auto n = lex::number(v)) {
      out = *n;
      return Took::Yes;
    }
    error("bad number '" + v + "' for " + key);
    return Took::Bad;
  }

  Took whole(const std::string& key, const std::string& v, int& out, int least) {
    auto n = lex::integer(v);
    if (n && *n >= least) {
      out = *n;
      return Took::Yes;
    }
    error("bad " + key + " '" + v + "' (a whole number from " + std::to_string(least) + ")");
    return Took::Bad;
  }

  Took boolean(const std::string& key, const std::string& v, bool& out) {
    if (auto b = lex::flag(v)) {
      out = *b;
      return Took::Yes;
    }
    error("bad " + key + " '" + v + "' (true or false)");
    return Took::Bad;
  }

  Took colour(const std::string& key, const std::string& v, std::uint32_t& out) {
    if (auto c = lex::colour(v)) {
      out = *c;
      return Took::Yes;
    }
    error("bad colour '" + v + "' for " + key + " (#RRGGBB or #AARRGGBB)");
    return Took::Bad;
  }

  // Numbers at w[from..]: exactly count of them (any even number of at least count when
  // count is negative: the points of a polygon).
  bool numbers(const Words& w, std::size_t from, int count, std::vector<double>& out) {
    std::size_t n = w.size() - from;
    // For a polygon count is -6: the numbers must be even in count and at least 6, and the message
    // halves that to at least 3 pairs.
    bool fits = count >= 0 ? n == std::size_t(count) : n % 2 == 0 && n >= std::size_t(-count);
    if (!fits) {
      error(w[0].text + (count >= 0 ? " takes " + std::to_string(count) + " numbers"
                                    : " takes pairs of numbers, at least " +
                                          std::to_string(-count / 2)));
      return false;
    }
    out.clear();
    for (std::size_t i = from; i < w.size(); ++i) {
      auto v = lex::number(w[i].text);
      if (!v) {
        error("bad number '" + w[i].text + "'");
        return false;
      }
      out.push_back(*v);
    }
    return true;
  }

  // Hands every key=value word from w[from] on to take; bare words and unknown keys are errors.
  template <class Take>
  bool attrs(const Words& w, std::size_t from, Take take) {
    // Reading goes on after a bad word so that one pass reports every problem of the line. Values
    // taken before or after it stay stored, so the caller must look at the result if a half-read
    // line matters.
    bool ok = true;
    for (std::size_t i = from; i < w.size(); ++i) {
      if (!w[i].isAttr()) {
        error("unexpected '" + w[i].text + "'");
        ok = false;
        continue;
      }
      Took t = take(w[i].key(), w[i].value());
      if (t == Took::No) error("unknown key '" + w[i].key() + "'");
      ok = ok && t == Took::Yes;
    }
    return ok;
  }

  // --- blocks ---

  SymbolDefPtr newSymbol(SymbolDef::Kind kind, const std::string& name) {
    auto def = std::make_shared<SymbolDef>();
    def->kind = kind;
    def->name = name;
    def->file = file_;
    def->line = line_;
    // The symbol is listed before its attributes are read, which is what keeps it known when they
    // turn out bad.
    out_.symbols.push_back(def);
    return def;
  }

  void openShape(const SymbolDefPtr& def) {
    // Fill and stroke start afresh so that no style carries over from the shape before. Must be
    // called while line_ is still the line that opens the block, since the message about a missing
    // 'end' uses it.
    shape_ = def;
    shapeLine_ = line_;
    fill_ = {};
    stroke_ = {};
  }

  void closeBlock() {
    // Ending an inline shape leaves top_ alone, so the clip around it goes on.
    if (shape_ && shape_ != top_) {
      shape_ = nullptr;  // back in the clip
      return;
    }
    if (top_->clip) {
      auto& labels = top_->clip->labels;
      // Labels are added in file order and put in frame order once the clip is complete. The
      // stable sort keeps file order among labels on the same frame.
      std::stable_sort(labels.begin(), labels.end(),
                       [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    }
    top_ = shape_ = current_ = nullptr;
  }

  void read(const Words& w) {
    const std::string& word = w[0].text;
    // The innermost block decides which words are known, so the test of shape_ has to come before
    // that of top_.
    const auto& here = shape_ ? SHAPE_WORDS : top_ ? CLIP_WORDS : TOP_WORDS;
    if (!w[0].isAttr() && here.count(word)) {
      if (word == "end") {
        if (w.size() > 1) error("unexpected '" + w[1].text + "'");
        return closeBlock();
      }
      if (shape_) return shapeLine(w);
      if (top_) return clipLine(w);
      return topLine(w);
    }
    // A word of an enclosing level: the block before it lacks its end.
    bool outer = (shape_ && shape_ != top_ && CLIP_WORDS.count(word)) ||
                 (top_ && TOP_WORDS.count(word));
    if (outer && word != "end") {
      // One level is closed and the line is read again, so the recursion ends after at most two
      // levels. A "clip" line inside an inline shape gives two errors, for the shape and for the
      // clip around it, and then starts the new clip.
      error(std::string("no 'end' for the ") + blockKind() + " started at line " +
            std::to_string(shape_ ? shapeLine_ : top_->line));
      closeBlock();
      return read(w);
    }
    error(word == "end" ? "'end' without a block" : "unknown keyword '" + word + "'");
  }

  // --- top level: clip, shape, text, bitmap, sound, font ---

  void topLine(const Words& w) {
    const std::string& kw = w[0].text;
    // A key=value word in second place means the name was left out, as in "clip frames=3".
    if (w.size() < 2 || w[1].isAttr()) return error(kw + " needs a name");
    if (!lex::isName(w[1].text)) return error("bad symbol name '" + w[1].text + "'");
    using K = SymbolDef::Kind;
    if (kw == "clip") {
      // The block opens before the attributes are read, so the lines of a clip with a bad first
      // line are still read as clip lines.
      auto def = current_ = top_ = newSymbol(K::Clip, w[1].text);
      def->clip = std::make_shared<ClipDef>();
      def->clip->symbol = def->name;
      def->clip->source = def->where();
      attrs(w, 2, [&](const std::string& k, const std::string& v) {
        // The frame count is settled on the clip's first line, before the labels, scripts and
        // placements below are checked against it.
        if (k == "frames") return whole(k, v, def->clip->totalFrames, 1);
        if (k != "base") return Took::No;
        if (lex::isName(v)) {
          def->clip->baseClass = v;
          return Took::Yes;
        }
        error("bad class name '" + v + "'");
        return Took::Bad;
      });
    } else if (kw == "shape") {
      current_ = top_ = newSymbol(K::Shape, w[1].text);
      openShape(top_);
      // A shape has no attributes: answering No to every key makes each one an unknown key.
      attrs(w, 2, [](const std::string&, const std::string&) { return Took::No; });
    } else if (kw == "text") {
      // current_ is set for the messages but top_ is not, because a text takes one line and opens
      // no block.
      auto def = current_ = newSymbol(K::Text, w[1].text);
      attrs(w, 2, [&](const std::string& k, const std::string& v) { return textAttr(k, v, *def); });
    } else if (kw == "font") {
      auto def = current_ = newSymbol(K::Font, w[1].text);
      bool ok = attrs(w, 2, [&](const std::string& k, const std::string& v) {
        if (k != "family") return Took::No;
        def->family = v;
        return Took::Yes;
      });
      // Asked only when the line was good so far, so a mistyped key does not bring a second error
      // with it.
      if (ok && def->family.empty()) error("font needs family=");
    } else {
      // Sounds and bitmaps share this branch. The drawing and smoothing keys are tested together
      // with the keyword, which makes them unknown keys on a sound.
      auto def = current_ = newSymbol(kw == "sound" ? K::Sound : K::Bitmap, w[1].text);
      bool drawn = false;  // width= or height=: a block of drawing lines follows
      bool ok = attrs(w, 2, [&](const std::string& k, const std::string& v) {
        if (kw == "bitmap" && k == "smoothing") return boolean(k, v, def->smoothing);
        if (kw == "bitmap" && (k == "width" || k == "height")) {
          drawn = true;
          return whole(k, v, k == "width" ? def->size.width : def->size.height, 1);
        }
        if (k != "file") return Took::No;
        if (v.empty()) {
          error("file= needs a file name");
          return Took::Bad;
        }
        // The name is taken from the folder of the library file: "../img/p.png" in
        // assets/ui/a.clips gives assets/img/p.png. An absolute name replaces the folder
        // altogether.
        def->path = (dir_ / v).lexically_normal().string();
        return Took::Yes;
      });
      if (ok) checkBitmapSource(kw, *def);
      else def->size = {};  // a bad line gives no size: an unchecked one would be drawn
      if (drawn) {
        // Even with a bad first line its drawing lines and end belong to it.
        top_ = def;
        openShape(def);
      }
    }
  }

  // A bitmap comes from a PNG file, or is drawn: width= and height= open a block of drawing
  // lines, rasterised when the library is checked.
  void checkBitmapSource(const std::string& kw, SymbolDef& def) {
    // One of the two is enough to count as a drawn bitmap, so that a forgotten width or height
    // gets its own message below. A size of 0 means not given, because whole() accepts nothing
    // under 1 here.
    bool sized = def.size.width > 0 || def.size.height > 0;
    if (!sized) {
      if (def.path.empty())
        error(kw + (kw == "bitmap" ? " needs file= or width= and height=" : " needs file="));
      return;
    }
    bool bad = false;
    if (!def.path.empty()) {
      error("a bitmap takes file= or width= and height=, not both");
      bad = true;
    } else if (def.size.width == 0 || def.size.height == 0) {
      error("a drawn bitmap needs both width= and height=");
      bad = true;
    } else if (auto fits = BitmapData::checkSize(def.size.width, def.size.height); !fits) {
      // Tested last, when both sides are known to be at least 1.
      error(fits.error());
      bad = true;
    }
    if (bad) def.size = {};  // never drawn: the check of the whole library reports it missing
  }

  Took textAttr(const std::string& k, const std::string& v, SymbolDef& def) {
    // Serves text symbols at top level and inline texts in a clip. It must answer No, without an
    // error, to keys it does not know, because both callers report those themselves.
    TextDef& t = def.text;
    auto set = [](std::string& field, const std::string& value) {
      field = value;
      return Took::Yes;
    };
    if (k == "text") return set(t.text, v);
    if (k == "font") {
      // The font may be defined further down or in another file, so the name is only noted here,
      // with its line, and validate() looks it up.
      def.refs.push_back({SymbolRef::Kind::Font, v, line_});
      return set(t.font, v);
    }
    if (k == "size") {
      Took r = num(k, v, t.format.size);
      // num() has already reported an unreadable number; what is left to reject is one that reads
      // well but is 0 or less.
      if (r != Took::Yes || t.format.size > 0) return r;
      error("size must be above 0");
      return Took::Bad;
    }
    if (k == "color") return colour(k, v, t.format.color);
    if (k == "bold") return boolean(k, v, t.format.bold);
    if (k == "align") {
      static const std::pair<const char*, TextAlign> aligns[] = {
          {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
      for (auto [name, a] : aligns) {
        if (v != name) continue;
        t.format.align = a;
        return Took::Yes;
      }
      error("bad align '" + v + "' (left, center or right)");
      return Took::Bad;
    }
    if (k == "width") return num(k, v, t.width);
    if (k == "height") return num(k, v, t.height);
    if (k == "editable") return boolean(k, v, t.editable);
    if (k == "multiline") return boolean(k, v, t.multiline);
    if (k == "maxchars") return whole(k, v, t.maxChars, 0);
    return Took::No;
  }

  // --- inside a clip: label, script, place, shape, text, end ---

  ClipDef& clip() { return *top_->clip; }

  bool inClip(int frame, const std::string& what) {
    // Frames count from 1 and the last one is included: a clip of 10 frames accepts 1 and 10 but
    // neither 0 nor 11.
    if (frame >= 1 && frame <= clip().totalFrames) return true;
    error(what + " " + std::to_string(frame) + " outside the clip's frames 1-" +
          std::to_string(clip().totalFrames));
    return false;
  }

  // "label F NAME" and "script F ACTION [ARG]" begin with a frame of the clip.
  std::optional<int> frameWord(const Words& w) {
    // An empty result has already been reported, so callers just return.
    if (w.size() < 2) {
      error(w[0].text + " needs a frame");
      return std::nullopt;
    }
    auto f = lex::integer(w[1].text);
    if (!f) {
      error("bad frame '" + w[1].text + "'");
      return std::nullopt;
    }
    if (!inClip(*f, "frame")) return std::nullopt;
    return f;
  }

  void clipLine(const Words& w) {
    const std::string& kw = w[0].text;
    if (kw == "label") return labelLine(w);
    if (kw == "script") return scriptLine(w);
    if (kw == "place") {
      Placement p;
      if (readPlacement(w, p, nullptr)) {
        // Noted only for a placement that was accepted, so a rejected line does not also give an
        // error about its symbol.
        top_->refs.push_back({SymbolRef::Kind::Symbol, p.symbol, line_});
        clip().placements.push_back(std::move(p));
      }
      return;
    }
    // An inline shape or text: a symbol of its own, placed here.
    auto def = std::make_shared<SymbolDef>();
    def->kind = kw == "shape" ? SymbolDef::Kind::Shape : SymbolDef::Kind::Text;
    // A line starts at most one inline symbol, so clip name and line number tell the inline
    // symbols of a clip apart.
    def->name = inlineSymbolName(top_->name, line_);
    def->file = file_;
    def->line = line_;
    Placement p;
    p.symbol = def->name;
    // On a bad line the new symbol is never listed. For a shape its block still opens, and what is
    // drawn there goes away with it when the block closes.
    if (!readPlacement(w, p, kw == "text" ? def.get() : nullptr)) {
      if (kw == "shape") openShape(def);  // its drawing lines still belong to it
      return;
    }
    // The clip answers for what its inline text names.
    top_->refs.insert(top_->refs.end(), def->refs.begin(), def->refs.end());
    // Cleared so that validate() does not check and report the same font twice, once for the clip
    // and once for the inline text.
    def->refs.clear();
    out_.symbols.push_back(def);
    clip().placements.push_back(std::move(p));
    if (kw == "shape") openShape(def);
  }

  void labelLine(const Words& w) {
    auto f = frameWord(w);
    if (!f) return;
    if (w.size() != 3 || w[2].isAttr()) return error("label takes a frame and a name");
    // A goto finds its target by label name, so a name may occur once per clip, even on different
    // frames.
    for (const auto& l : clip().labels) {
      if (l.name == w[2].text)
        return error("label '" + l.name + "' twice (frames " + std::to_string(l.frame) + " and " +
                     std::to_string(*f) + ")");
    }
    clip().labels.push_back({*f, w[2].text});
  }

  void scriptLine(const Words& w) {
    auto f = frameWord(w);
    if (!f) return;
    if (w.size() < 3) return error("script needs an action");
    using A = FrameAction::Kind;
    static const std::pair<const char*, A> actions[] = {{"stop", A::Stop},
                                                        {"play", A::Play},
                                                        {"gotoAndPlay", A::GotoAndPlay},
                                                        {"gotoAndStop", A::GotoAndStop},
                                                        {"call", A::Call}};
    const std::string& name = w[2].text;
    auto it = std::find_if(std::begin(actions), std::end(actions),
                           [&](const auto& a) { return name == a.first; });
    if (it == std::end(actions)) return error("unknown action '" + name + "'");
    bool wantsArg = it->second != A::Stop && it->second != A::Play;
    if (w.size() != (wantsArg ? 4u : 3u))
      return error(name + (wantsArg ? " takes one argument" : " takes no argument"));
    FrameAction action{it->second, wantsArg ? w[3].text : ""};
    if (it->second == A::Call) {
      top_->refs.push_back({SymbolRef::Kind::Action, action.arg, line_});
    } else if (wantsArg && lex::isDigits(action.arg)) {
      // A frame number: checked here, so that the timeline only ever sees frames it has.
      auto target = lex::integer(action.arg);
      // The argument is all digits, so only a number too big for an int fails here.
      if (!target) return error(name + " frame " + action.arg + " is too large");
      if (!inClip(*target, name + " frame")) return;
    } else if (wantsArg) {
      // The label may come further down in the clip, so it is left to validate().
      top_->refs.push_back({SymbolRef::Kind::Label, action.arg, line_});
    }
    // Several scripts on one frame are kept in file order.
    clip().scripts[*f].push_back(std::move(action));
  }

  // The words of a place, shape or text line in a clip: where it lives on the timeline and its
  // keyframes. text is the inline text symbol whose attributes may appear too.
  bool readPlacement(const Words& w, Placement& p, SymbolDef* text) {
    // Words are read from left to right, and values go to keys.back(), the key being written. In
    // "place symbol=Ball frames=5-20 x=0 tween key 20 x=100" the first key gets x 0 and the tween,
    // key 20 starts as a copy and gets x 100, and the first key receives frame 5 at the end. The
    // caller may use p only when the result is true.
    const bool isPlace = w[0].text == "place";
    // Values before any "key" make a key at the span's start; a first "key" before them names
    // that key's frame instead.
    std::vector<Keyframe> keys(1);
    bool startKeyNamed = false, startKeyTouched = false;
    bool spanGiven = false;
    p.firstFrame = 1;
    p.lastFrame = clip().totalFrames;
    bool ok = true;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const Word& word = w[i];
      if (word.text == "tween") {
        keys.back().tween = true;
        // A tween counts as content of the start key, so a "key" after it adds a second key.
        startKeyTouched = true;
        continue;
      }
      if (word.text == "key") {
        auto f = i + 1 < w.size() ? lex::integer(w[i + 1].text) : std::nullopt;
        if (!f) {
          error("key needs a frame");
          // Given up at once, because the values that follow would be written to the wrong key.
          return false;
        }
        ++i;
        // This "key" is the first, with no value before it, so it gives the start key its frame
        // and adds no new one.
        if (keys.size() == 1 && !startKeyNamed && !startKeyTouched) {
          keys[0].frame = *f;
          startKeyNamed = true;
        } else {
          Keyframe k = keys.back();  // unnamed values carry on from the key before
          k.frame = *f;
          // A tween belongs to the key it was written on, so it is not carried over and has to be
          // asked for again.
          k.tween = false;
          keys.push_back(k);
        }
        continue;
      }
      if (!word.isAttr()) {
        error("unexpected '" + word.text + "'");
        return false;
      }
      std::string k = word.key(), v = word.value();
      // Each reader answers No to the keys of the others, so they are asked in turn until one
      // takes the word. Text attributes are tried only on an inline text line.
      Took t = transformAttr(k, v, keys.back());
      startKeyTouched = startKeyTouched || t != Took::No;
      if (t == Took::No) t = placementAttr(k, v, p, isPlace, spanGiven);
      if (t == Took::No && text) t = textAttr(k, v, *text);
      if (t == Took::No) error("unknown key '" + k + "'");
      // A bad value does not stop the reading, so the line's other bad values are reported as
      // well.
      ok = ok && t == Took::Yes;
    }
    if (!ok) return false;
    if (isPlace && p.symbol.empty()) {
      error("place needs symbol=");
      return false;
    }
    // Done after the loop because frames= may stand behind the values it applies to.
    if (!startKeyNamed) keys[0].frame = p.firstFrame;
    // The span is checked first, since setKeys() measures the keys against it.
    return checkSpan(p) && setKeys(p, std::move(keys));
  }

  Took placementAttr(const std::string& k, const std::string& v, Placement& p, bool isPlace,
                     bool& spanGiven) {
    if (k == "layer") return whole(k, v, p.layer, 0);
    if (k == "name") {
      p.instanceName = v;
      return Took::Yes;
    }
    if (k == "visible") return boolean(k, v, p.visible);
    if (k == "frames") {
      auto s = lex::span(v);
      if (!s) {
        error("bad frames '" + v + "' (a frame or first-last)");
        return Took::Bad;
      }
      // A single frame such as 7 gives the span 7-7. Whether the span is in order and within the
      // clip is left to checkSpan().
      std::tie(p.firstFrame, p.lastFrame) = *s;
      spanGiven = true;
      return Took::Yes;
    }
    // On an inline shape or text the symbol is the generated one, so symbol= is an unknown key
    // there.
    if (k == "symbol" && isPlace) {
      if (lex::isName(v)) {
        p.symbol = v;
        return Took::Yes;
      }
      error("bad symbol name '" + v + "'");
      return Took::Bad;
    }
    return Took::No;
  }

  Took transformAttr(const std::string& k, const std::string& v, Keyframe& key) {
    if (k == "scale") {
      Took t = num(k, v, key.scaleX);
      // Words apply in order, so "scale=2 scaleY=1" ends with 2 across and 1 down, while the
      // reverse order gives 2 for both.
      key.scaleY = key.scaleX;
      return t;
    }
    // A further numeric property of a keyframe needs only one more row here.
    static const std::pair<const char*, double Keyframe::*> fields[] = {
        {"x", &Keyframe::x},         {"y", &Keyframe::y},
        {"scaleX", &Keyframe::scaleX}, {"scaleY", &Keyframe::scaleY},
        {"rotation", &Keyframe::rotation}, {"alpha", &Keyframe::alpha},
        {"rotationX", &Keyframe::rotationX}};
    for (auto [name, field] : fields)
      if (k == name) return num(k, v, key.*field);
    return Took::No;
  }

  bool checkSpan(const Placement& p) {
    std::string span = std::to_string(p.firstFrame) + "-" + std::to_string(p.lastFrame);
    // Both ends belong to the span, so equal frames are a valid span of one frame.
    if (p.firstFrame > p.lastFrame) {
      error("frames " + span + " end before they start");
      return false;
    }
    if (p.firstFrame < 1 || p.lastFrame > clip().totalFrames) {
      error("frames " + span + " outside the clip's frames 1-" +
            std::to_string(clip().totalFrames));
      return false;
    }
    return true;
  }

  bool setKeys(Placement& p, std::vector<Keyframe> keys) {
    // Everything is checked before p.keys is set, so a failure leaves the placement without the
    // new keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      int f = keys[i].frame;
      if (f < p.firstFrame || f > p.lastFrame) {
        error("key " + std::to_string(f) + " outside frames " + std::to_string(p.firstFrame) +
              "-" + std::to_string(p.lastFrame));
        return false;
      }
      // Frames must strictly rise; two keys on one frame are refused as well.
      if (i > 0 && f <= keys[i - 1].frame) {
        error("key " + std::to_string(f) + " does not come after key " +
              std::to_string(keys[i - 1].frame));
        return false;
      }
    }
    if (keys.back().tween) {
      error("tween after the last key has nothing to move to");
      return false;
    }
    // Before its first key an instance holds still: the timeline wants a key at the span's start.
    if (keys[0].frame > p.firstFrame) {
      // With frames=5-20 and a first key at 8, a copy of that key is put at 5. The copy drops the
      // tween, so nothing moves before frame 8 even if the key at 8 has one.
      Keyframe still = keys[0];
      still.frame = p.firstFrame;
      still.tween = false;
      keys.insert(keys.begin(), still);
    }
    p.keys = std::move(keys);
    return true;
  }

  // --- inside a shape: fill, stroke and the drawing commands ---

  void shapeLine(const Words& w) {
    const std::string& kw = w[0].text;
    if (kw == "fill") return fillLine(w);
    if (kw == "stroke") return strokeLine(w);
    if (kw == "path") return pathLine(w);
    std::vector<double> n;
    // These are the numbers each command takes; the final 4 stands for rect and ellipse, and the
    // negative count asks for pairs.
    int count = kw == "polygon" ? -6 : kw == "circle" ? 3 : kw == "roundrect" ? 5 : 4;
    if (!numbers(w, 1, count, n)) return;
    // Called only once the numbers are known to be good, so a bad line does not touch the
    // graphics.
    Graphics& g = style();
    if (kw == "rect") {
      g.drawRect(n[0], n[1], n[2], n[3]);
    } else if (kw == "roundrect") {
      // The fifth number is passed doubled for both corner arguments: 5 in the file becomes 10 and
      // 10.
      g.drawRoundRect(n[0], n[1], n[2], n[3], 2 * n[4], 2 * n[4]);
    } else if (kw == "ellipse") {
      g.drawEllipse(n[0], n[1], n[2], n[3]);
    } else if (kw == "circle") {
      g.drawCircle(n[0], n[1], n[2]);
    } else {
      std::vector<Point> pts;
      // numbers() has made sure the count is even, so n[i + 1] exists.
      for (std::size_t i = 0; i < n.size(); i += 2) pts.push_back({n[i], n[i + 1]});
      g.drawPolygon(pts);
    }
  }

  // The shape's graphics, set to the current fill and stroke so that each drawing line becomes
  // a path of its own (shapes on separate lines stack instead of cutting holes in each other).
  Graphics& style() {
    // A fill or stroke line draws nothing itself. It changes what is applied here for the drawing
    // lines after it, until another such line or the next shape.
    Graphics& g = shape_->graphics;
    switch (fill_.type) {
      case Fill::Type::None: g.endFill(); break;
      case Fill::Type::Solid: g.beginFill(fill_.argb); break;
      case Fill::Type::Linear: g.beginLinearFill(fill_.stops, fill_.from, fill_.to); break;
      case Fill::Type::Radial: g.beginRadialFill(fill_.stops, fill_.centre, fill_.radius); break;
    }
    g.lineStyle(stroke_.width, stroke_.argb);
    return g;
  }

  void fillLine(const Words& w) {
    const std::string type = w.size() > 1 ? w[1].text : "";
    // Built apart and stored in fill_ only when the whole line is good, so after a bad line the
    // previous fill stays in force.
    Fill f;
    if (type == "none" && w.size() == 2) {
      fill_ = f;
      return;
    }
    if (type == "solid") {
      if (w.size() != 3) return error("fill solid takes a colour");
      if (colour("fill", w[2].text, f.argb) != Took::Yes) return;
      f.type = Fill::Type::Solid;
      fill_ = f;
      return;
    }
    if (type != "linear" && type != "radial")
      return error("fill takes none, solid, linear or radial");
    const std::size_t geometry = type == "linear" ? 4 : 3;
    std::vector<double> n;
    // Reads no further than the geometry, because the words after it are stops and not plain
    // numbers.
    for (std::size_t i = 2; i < w.size() && i < 2 + geometry; ++i) {
      auto v = lex::number(w[i].text);
      if (!v) return error("bad number '" + w[i].text + "'");
      n.push_back(*v);
    }
    // The shortest linear fill has 8 words: "fill linear", four numbers and two stops.
    if (n.size() != geometry || w.size() < 2 + geometry + 2)
      return error("fill " + type + " takes " +
                   (type == "linear" ? "x0 y0 x1 y1" : "cx cy radius") +
                   " and at least two stops ratio:#colour");
    for (std::size_t i = 2 + geometry; i < w.size(); ++i) {
      const std::string& s = w[i].text;
      auto colon = s.find(':');
      // Without a colon the whole word is tried as the ratio, but the colour is then empty and the
      // stop is refused.
      auto ratio = lex::number(s.substr(0, colon));
      auto c = colon == std::string::npos ? std::nullopt : lex::colour(s.substr(colon + 1));
      if (!ratio || !c || *ratio < 0 || *ratio > 1)
        return error("bad stop '" + s + "' (ratio 0-1, a colon, a colour)");
      // Ratios may repeat but not fall.
      if (!f.stops.empty() && *ratio < f.stops.back().ratio)
        return error("stop '" + s + "' comes before the stop ahead of it");
      f.stops.push_back({*ratio, *c});
    }
    if (type == "linear") {
      f.type = Fill::Type::Linear;
      f.from = {n[0], n[1]};
      f.to = {n[2], n[3]};
    } else {
      f.type = Fill::Type::Radial;
      f.centre = {n[0], n[1]};
      f.radius = n[2];
    }
    fill_ = f;
  }

  void strokeLine(const Words& w) {
    if (w.size() == 2 && w[1].text == "none") {
      stroke_ = {};
      return;
    }
    if (w.size() != 3) return error("stroke takes a width and a colour, or none");
    Stroke s;
    auto width = lex::number(w[1].text);
    // A width of 0 is accepted; only negative or unreadable widths are refused.
    if (!width || *width < 0) return error("bad stroke width '" + w[1].text + "'");
    s.width = *width;
    if (colour("stroke", w[2].text, s.argb) != Took::Yes) return;
    // Reached only with a good width and colour, so a bad line keeps the stroke there was.
    stroke_ = s;
  }

  void pathLine(const Words& w) {
    // Read everything first: a bad command leaves the shape as it was.
    std::vector<std::pair<char, std::vector<double>>> cmds;
    // The index moves on inside the body: in "path M 0 0 L 10 0" it stands on M at 1, and after
    // the two numbers on L at 4.
    for (std::size_t i = 1; i < w.size();) {
      const std::string& c = w[i].text;
      // No command takes 9 numbers, so 9 marks an unknown one.
      std::size_t want = c == "M" || c == "L" ? 2 : c == "Q" ? 4 : c == "C" ? 6 : c == "Z" ? 0 : 9;
      if (want == 9) return error("bad path command '" + c + "' (M, L, Q, C or Z)");
      if (cmds.empty() && c != "M") return error("path must start with M");
      std::vector<double> n;
      // Every command must be written out. In "L 1 2 3 4" the word 3 is read as the next command
      // and refused.
      for (++i; n.size() < want; ++i) {
        auto v = i < w.size() ? lex::number(w[i].text) : std::nullopt;
        if (!v) return error(c + " takes " + std::to_string(want) + " numbers");
        n.push_back(*v);
      }
      cmds.emplace_back(c[0], std::move(n));
    }
    if (cmds.empty()) return error("path needs commands");
    // One call for the whole line, so all its commands share the same fill and stroke.
    Graphics& g = style();
    for (const auto& [c, n] : cmds) {
      switch (c) {
        case 'M': g.moveTo(n[0], n[1]); break;
        case 'L': g.lineTo(n[0], n[1]); break;
        case 'Q': g.curveTo(n[0], n[1], n[2], n[3]); break;
        case 'C': g.cubicCurveTo(n[0], n[1], n[2], n[3], n[4], n[5]); break;
        default: g.closePath(); break;
      }
    }
  }

  std::string file_;
  std::filesystem::path dir_;
  // Moved out at the end of run(), so a Parser serves for one text only.
  ParsedLibrary out_;
  int line_ = 0;
  SymbolDefPtr current_;  // the symbol the line being read belongs to, for messages
  SymbolDefPtr top_;      // the clip or shape whose block is open
  SymbolDefPtr shape_;    // the shape whose block is open: top_ or an inline shape of the clip
  // Meaningful only while shape_ is set.
  int shapeLine_ = 0;
  // The style of the open shape, reset by openShape().
  Fill fill_;
  Stroke stroke_;
};

}  // namespace

std::string inlineSymbolName(const std::string& clip, int line) {
  return clip + "/" + std::to_string(line);
}

ParsedLibrary parseLibrary(std::string_view text, const std::string& sourceName) {
  // A new Parser for each call, so no open block or style passes from one text to the next.
  return Parser(sourceName).run(text);
}

}  // namespace rt
