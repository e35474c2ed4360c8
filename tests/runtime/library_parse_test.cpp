// Reading library text into symbol definitions: every construct, and every kind of bad line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/library_format.h"

namespace {

using rt::FrameAction;
using rt::SymbolRef;

// All tests parse under this one path, so sources and errors start with lib/test.clips and
// relative file names are resolved against lib.
rt::ParsedLibrary parse(std::string_view text) { return rt::parseLibrary(text, "lib/test.clips"); }

// Returns a reference into lib, so the parsed result must outlive it; the tests keep it in a local
// variable. A missing name throws, which googletest reports as a failure of that one test.
const rt::SymbolDef& symbol(const rt::ParsedLibrary& lib, const std::string& name) {
  for (const auto& s : lib.symbols)
    if (s->name == name) return *s;
  throw std::runtime_error("no symbol " + name);
}

TEST(LibraryParse, ClipWithLabelsScriptsAndAPlacement) {
  auto lib = parse(R"(# a comment line
clip Anim base=CButton frames=20
  label 10 bounce
  label 1 idle
  script 10 stop
  script 10 call Anim.done
  script 20 gotoAndPlay idle
  script 5 gotoAndStop 3
  place layer=2 name=a_btnOption symbol=Star frames=1-20 key 1 x=100 y=200 tween key 20 x=300 alpha=0.5
end
)");
  ASSERT_TRUE(lib.errors.empty()) << ::testing::PrintToString(lib.errors);
  const auto& def = symbol(lib, "Anim");
  ASSERT_TRUE(def.clip);
  const rt::ClipDef& c = *def.clip;
  EXPECT_EQ(c.symbol, "Anim");
  EXPECT_EQ(c.baseClass, "CButton");
  EXPECT_EQ(c.totalFrames, 20);
  EXPECT_EQ(c.source, "lib/test.clips:2");
  // The text has frame 10 before frame 1, so idle can come first only through sorting.
  ASSERT_EQ(c.labels.size(), 2u);  // sorted by frame
  EXPECT_EQ(c.labels[0].name, "idle");
  EXPECT_EQ(c.labels[1].frame, 10);

  // Flattens the actions of one frame into pairs, so that kind, argument and order are compared in
  // one go. The call to at() throws if the frame has no script.
  auto actions = [&](int frame) {
    std::vector<std::pair<FrameAction::Kind, std::string>> out;
    for (const auto& a : c.scripts.at(frame)) out.emplace_back(a.kind, a.arg);
    return out;
  };
  using Actions = std::vector<std::pair<FrameAction::Kind, std::string>>;
  // Two script lines for one frame add up in the order they are written, and an action without an
  // argument has an empty one.
  EXPECT_EQ(actions(10), (Actions{{FrameAction::Kind::Stop, ""}, {FrameAction::Kind::Call, "Anim.done"}}));
  EXPECT_EQ(actions(20), (Actions{{FrameAction::Kind::GotoAndPlay, "idle"}}));
  // A numeric target is still text in the definition: the argument is the string 3, not a number.
  EXPECT_EQ(actions(5), (Actions{{FrameAction::Kind::GotoAndStop, "3"}}));

  ASSERT_EQ(c.placements.size(), 1u);
  const rt::Placement& p = c.placements[0];
  EXPECT_EQ(p.layer, 2);
  EXPECT_EQ(p.instanceName, "a_btnOption");
  EXPECT_EQ(p.symbol, "Star");
  ASSERT_EQ(p.keys.size(), 2u);
  EXPECT_EQ(p.keys[0].frame, 1);
  // The tween flag belongs to the key where the movement starts, so key 1 has it and the last key
  // does not.
  EXPECT_TRUE(p.keys[0].tween);
  EXPECT_EQ(p.keys[1].frame, 20);
  EXPECT_EQ(p.keys[1].x, 300);
  EXPECT_EQ(p.keys[1].y, 200);  // carried on from the key before
  EXPECT_EQ(p.keys[1].alpha, 0.5);
  EXPECT_FALSE(p.keys[1].tween);

  // What only the whole library can check, each with its line.
  std::vector<std::tuple<SymbolRef::Kind, std::string, int>> refs;
  // gotoAndStop 3 leaves no reference, because the parser can hold a frame number against the
  // clip's own frame count. The label, the action and the symbol are names, and those are left for
  // later, in line order.
  for (const auto& r : def.refs) refs.emplace_back(r.kind, r.name, r.line);
  EXPECT_EQ(refs, (decltype(refs){{SymbolRef::Kind::Action, "Anim.done", 6},
                                  {SymbolRef::Kind::Label, "idle", 7},
                                  {SymbolRef::Kind::Symbol, "Star", 9}}));
}

// Values written before the first key word form a key at the start of the span, and a later key
// starts as a copy of the one before it. In the last case key 5 names only y, so it keeps x 1,
// scaleY 3 and rotation 90. With nothing before key 4 in a span from frame 2, the key at frame 2
// takes the values of key 4 and does not tween.
TEST(LibraryParse, PlacementSpansAndKeys) {
  // Holds the key fields that this table compares; the defaulted == lets whole key lists be
  // checked at once.
  struct Key {
    int frame;
    double x, y, scaleX, scaleY, rotation;
    bool tween;
    bool operator==(const Key&) const = default;
  };
  // Both ends of the span are inclusive, so frames=7 gives 7 and 7, and a line without frames=
  // covers the whole clip.
  struct Case {
    std::string line;
    int first, last;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"place symbol=S", 1, 10, {{1, 0, 0, 1, 1, 0, false}}},
      {"place symbol=S frames=3-6 x=5 scale=2", 3, 6, {{3, 5, 0, 2, 2, 0, false}}},
      {"place symbol=S frames=7", 7, 7, {{7, 0, 0, 1, 1, 0, false}}},
      // Before its first key an instance holds still.
      {"place symbol=S frames=2-8 key 4 x=10 tween key 8 x=20",
       2, 8, {{2, 10, 0, 1, 1, 0, false}, {4, 10, 0, 1, 1, 0, true}, {8, 20, 0, 1, 1, 0, false}}},
      {"place symbol=S x=1 rotation=90 scaleY=3 tween key 5 y=7",
       1, 10, {{1, 1, 0, 1, 3, 90, true}, {5, 1, 7, 1, 3, 90, false}}},
  };
  for (const auto& c : cases) {
    // The clip has 10 frames, which is where the last frame of the cases without frames= comes
    // from.
    auto lib = parse("clip C frames=10\n  " + c.line + "\nend\n");
    ASSERT_TRUE(lib.errors.empty()) << c.line << "\n" << ::testing::PrintToString(lib.errors);
    const rt::Placement& p = symbol(lib, "C").clip->placements.at(0);
    EXPECT_EQ(p.firstFrame, c.first) << c.line;
    EXPECT_EQ(p.lastFrame, c.last) << c.line;
    std::vector<Key> keys;
    for (const auto& k : p.keys) keys.push_back({k.frame, k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.tween});
    EXPECT_EQ(keys, c.keys) << c.line;
  }
  // Visibility, layer and instance name belong to the placement as a whole and not to a key, so
  // they are checked apart from the table.
  auto lib = parse("clip C\n  place symbol=S name=n visible=false layer=3\nend\n");
  const rt::Placement& p = symbol(lib, "C").clip->placements.at(0);
  EXPECT_FALSE(p.visible);
  EXPECT_EQ(p.layer, 3);
  EXPECT_EQ(p.instanceName, "n");
}

TEST(LibraryParse, ShapeCommandsAndStyles) {
  struct Case {
    std::string lines;
    rt::Rect bounds;
  };
  // The bounds are x, y, width and height. A circle is given by centre and radius, so 50 50 10
  // spans 40 to 60 both ways, while an ellipse is given by its box, as a rect is. The curve in the
  // path has its control points on the line x = 10, so it does not widen the box.
  const Case cases[] = {
      {"fill solid #FF112233\nrect 10 20 30 40", {10, 20, 30, 40}},
      {"fill solid #112233\nroundrect 0 0 100 50 10", {0, 0, 100, 50}},
      {"fill solid #112233\nellipse 0 0 40 20", {0, 0, 40, 20}},
      {"fill solid #112233\ncircle 50 50 10", {40, 40, 20, 20}},
      {"fill solid #112233\npolygon 0 0 10 0 5 8", {0, 0, 10, 8}},
      {"fill solid #112233\npath M 0 0 L 10 0 C 10 5 10 5 10 10 L 0 10 Z", {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    auto lib = parse("shape S\n" + c.lines + "\nend\n");
    ASSERT_TRUE(lib.errors.empty()) << c.lines << "\n" << ::testing::PrintToString(lib.errors);
    rt::Rect b = symbol(lib, "S").graphics.bounds();
    // The small tolerance leaves room for rounding in the extent of curved outlines.
    EXPECT_NEAR(b.x, c.bounds.x, 0.01) << c.lines;
    EXPECT_NEAR(b.y, c.bounds.y, 0.01) << c.lines;
    EXPECT_NEAR(b.width, c.bounds.width, 0.01) << c.lines;
    EXPECT_NEAR(b.height, c.bounds.height, 0.01) << c.lines;
  }

  // Fill and stroke lines draw nothing; they set the style for the drawing lines after them, until
  // another line replaces it. The rect gets the gradient and the red stroke, the circle the radial
  // fill without a stroke, and the path a stroke without a fill.
  auto lib = parse(R"(shape S
  fill linear 0 0 0 100 0:#FFFFFFFF 1:#FF000000
  stroke 2 #FF0000
  rect 0 0 10 10
  fill radial 50 50 40 0:#FFFF0000 0.5:#80FF0000 1:#00FF0000
  stroke none
  circle 50 50 40
  fill none
  stroke 1 #80000000
  path M 0 0 Q 5 5 10 0
end
)");
  ASSERT_TRUE(lib.errors.empty()) << ::testing::PrintToString(lib.errors);
  const auto& paths = symbol(lib, "S").graphics.paths();
  ASSERT_EQ(paths.size(), 3u);  // one path per drawing line
  EXPECT_EQ(paths[0].fill.type, rt::Fill::Type::Linear);
  // The four numbers of a linear fill are two points, so 0 0 0 100 runs straight down from (0, 0)
  // to (0, 100).
  EXPECT_EQ(paths[0].fill.to, (rt::Point{0, 100}));
  ASSERT_EQ(paths[0].fill.stops.size(), 2u);
  EXPECT_EQ(paths[0].fill.stops[1].argb, 0xFF000000u);
  EXPECT_EQ(paths[0].stroke.width, 2);
  // Six digits get full alpha, so #FF0000 becomes 0xFFFF0000. Eight digits carry their alpha in
  // front, so #80000000 further down stays half transparent black.
  EXPECT_EQ(paths[0].stroke.argb, 0xFFFF0000u);
  EXPECT_EQ(paths[1].fill.type, rt::Fill::Type::Radial);
  EXPECT_EQ(paths[1].fill.radius, 40);
  EXPECT_EQ(paths[1].fill.stops[1].ratio, 0.5);
  EXPECT_EQ(paths[1].fill.stops[1].argb, 0x80FF0000u);
  // A stroke of none reads back as width 0.
  EXPECT_EQ(paths[1].stroke.width, 0);
  EXPECT_EQ(paths[2].fill.type, rt::Fill::Type::None);
  EXPECT_EQ(paths[2].stroke.argb, 0x80000000u);
  // M and Q give one command each, and the control point of the curve is in c1.
  ASSERT_EQ(paths[2].commands.size(), 2u);
  EXPECT_EQ(paths[2].commands[1].op, rt::PathCommand::Op::QuadTo);
  EXPECT_EQ(paths[2].commands[1].c1, (rt::Point{5, 5}));
}

// An inline block is split in two: a symbol that holds the content, and a placement in the clip
// that points to it. The instance name and position stay with the placement, and the graphics or
// text settings go to the symbol.
TEST(LibraryParse, InlineShapesAndTextsBecomeSymbolsOfTheirOwn) {
  auto lib = parse(R"(font Round family="Noto Sans CJK JP"
clip Root
  shape name=bg x=4
    fill solid #FF00FF00
    rect 0 0 8 8
  end
  text name=title y=9 text="Say \"hi\"\nthere" font=Round size=40 color=#336699 bold=true align=center width=600 height=80
  text text=ふわふわ editable=true multiline=true maxchars=12
end
text Caption text="x" align=right
)");
  ASSERT_TRUE(lib.errors.empty()) << ::testing::PrintToString(lib.errors);
  const auto& placements = symbol(lib, "Root").clip->placements;
  ASSERT_EQ(placements.size(), 3u);
  EXPECT_EQ(placements[0].symbol, rt::inlineSymbolName("Root", 3));
  EXPECT_EQ(placements[0].instanceName, "bg");
  EXPECT_EQ(placements[0].keys[0].x, 4);
  EXPECT_EQ(symbol(lib, placements[0].symbol).graphics.bounds(), (rt::Rect{0, 0, 8, 8}));

  const auto& title = symbol(lib, placements[1].symbol);
  EXPECT_EQ(title.kind, rt::SymbolDef::Kind::Text);
  EXPECT_EQ(placements[1].keys[0].y, 9);
  // The raw string hands the backslashes to the parser as they are, and the parser turns them into
  // a quote and a line break.
  EXPECT_EQ(title.text.text, "Say \"hi\"\nthere");
  EXPECT_EQ(title.text.font, "Round");
  EXPECT_EQ(title.text.format.size, 40);
  EXPECT_EQ(title.text.format.color, 0xFF336699u);
  EXPECT_TRUE(title.text.format.bold);
  EXPECT_EQ(title.text.format.align, rt::TextAlign::Center);
  EXPECT_EQ(title.text.width, 600);
  EXPECT_EQ(title.text.height, 80);
  const auto& refs = symbol(lib, "Root").refs;  // the clip answers for its inline texts
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].kind, SymbolRef::Kind::Font);
  EXPECT_EQ(refs[0].line, 7);

  const auto& field = symbol(lib, placements[2].symbol).text;
  // A value without spaces needs no quotes, and its UTF-8 text comes through unchanged.
  EXPECT_EQ(field.text, "ふわふわ");
  EXPECT_TRUE(field.editable);
  EXPECT_TRUE(field.multiline);
  EXPECT_EQ(field.maxChars, 12);
  EXPECT_EQ(symbol(lib, "Caption").text.format.align, rt::TextAlign::Right);
  EXPECT_EQ(symbol(lib, "Round").family, "Noto Sans CJK JP");
}

TEST(LibraryParse, FilesAreFoundNextToTheLibraryFile) {
  auto lib = parse("bitmap Star file=art/star.png smoothing=true\nsound Pop file=../sfx/pop.ogg\n");
  ASSERT_TRUE(lib.errors.empty()) << ::testing::PrintToString(lib.errors);
  EXPECT_EQ(symbol(lib, "Star").path, "lib/art/star.png");
  EXPECT_TRUE(symbol(lib, "Star").smoothing);
  EXPECT_EQ(symbol(lib, "Pop").path, "sfx/pop.ogg");
  EXPECT_EQ(symbol(lib, "Pop").kind, rt::SymbolDef::Kind::Sound);
}

// A bad line must give exactly one error. The comparison takes in the whole list, so a second
// error set off by the first one fails the case too.
TEST(LibraryParse, BadLinesGiveOneErrorNamingFileLineAndSymbol) {
  struct Case {
    std::string text;
    int line;
    std::string message;  // after "lib/test.clips:<line>: "
  };
  const std::string clip = "clip Foo frames=20\n";
  const std::string shape = "shape Sh\n";
  // An unclosed block is reported in two ways. If the text simply ends, the error stands at the
  // line that opened the block and says "started here"; if a keyword that does not fit comes
  // first, the error stands at that keyword and names the opening line. After clip A is cut off by
  // clip B, B is still read as a normal block, so its end causes no second error. A repeated label
  // is reported at the second one. The text for the oversized bitmap comes from checkSize itself,
  // so the case follows that limit.
  const Case cases[] = {
      {clip + "  scal 1\nend", 2, "symbol Foo: unknown keyword 'scal'"},
      {clip + "  place symbol=S scal=2\nend", 2, "symbol Foo: unknown key 'scal'"},
      {clip + "  place symbol=S big\nend", 2, "symbol Foo: unexpected 'big'"},
      {"clip Foo frames=x\nend", 1, "symbol Foo: bad frames 'x' (a whole number from 1)"},
      {"clip Foo frames=0\nend", 1, "symbol Foo: bad frames '0' (a whole number from 1)"},
      {"clip Foo frames=20 kind=x\nend", 1, "symbol Foo: unknown key 'kind'"},
      {"clip 3D", 1, "bad symbol name '3D'"},
      {"clip", 1, "clip needs a name"},
      {clip + "  place symbol=S x=1o\nend", 2, "symbol Foo: bad number '1o' for x"},
      {clip + "  place symbol=S frames=5-30\nend", 2,
       "symbol Foo: frames 5-30 outside the clip's frames 1-20"},
      {clip + "  place symbol=S frames=8-3\nend", 2, "symbol Foo: frames 8-3 end before they start"},
      {clip + "  place symbol=S frames=a-b\nend", 2,
       "symbol Foo: bad frames 'a-b' (a frame or first-last)"},
      {clip + "  place x=1\nend", 2, "symbol Foo: place needs symbol="},
      {clip + "  place symbol=S frames=1-5 key 1 tween key 9 x=1\nend", 2,
       "symbol Foo: key 9 outside frames 1-5"},
      {clip + "  place symbol=S key 5 tween key 3\nend", 2,
       "symbol Foo: key 3 does not come after key 5"},
      {clip + "  place symbol=S key 1 key 5 x=3 tween\nend", 2,
       "symbol Foo: tween after the last key has nothing to move to"},
      {clip + "  place symbol=S key\nend", 2, "symbol Foo: key needs a frame"},
      {clip + "  place symbol=S key 0\nend", 2, "symbol Foo: key 0 outside frames 1-20"},
      {clip + "  place symbol=S x=1 key 1 x=2\nend", 2, "symbol Foo: key 1 does not come after key 1"},
      {clip + "  place symbol=S visible=no\nend", 2, "symbol Foo: bad visible 'no' (true or false)"},
      {clip + "  label 1 a\n  label 4 a\nend", 3, "symbol Foo: label 'a' twice (frames 1 and 4)"},
      {clip + "  label 25 a\nend", 2, "symbol Foo: frame 25 outside the clip's frames 1-20"},
      {clip + "  label x a\nend", 2, "symbol Foo: bad frame 'x'"},
      {clip + "  label 2\nend", 2, "symbol Foo: label takes a frame and a name"},
      {clip + "  script 3 jump x\nend", 2, "symbol Foo: unknown action 'jump'"},
      {clip + "  script 3 stop now\nend", 2, "symbol Foo: stop takes no argument"},
      {clip + "  script 3 call\nend", 2, "symbol Foo: call takes one argument"},
      {clip + "  script 3\nend", 2, "symbol Foo: script needs an action"},
      {clip + "  script 3 gotoAndPlay 30\nend", 2,
       "symbol Foo: gotoAndPlay frame 30 outside the clip's frames 1-20"},
      {clip + "  script 3 gotoAndStop 99999999999\nend", 2,
       "symbol Foo: gotoAndStop frame 99999999999 is too large"},
      {clip + "  end now", 2, "symbol Foo: unexpected 'now'"},
      // Blocks left open.
      {"clip Foo\n  label 1 a\n", 1, "symbol Foo: no 'end' for the clip started here"},
      {"clip A\nclip B\nend", 2, "symbol A: no 'end' for the clip started at line 1"},
      {"clip Foo\n  shape\n    rect 0 0 1 1\n  place symbol=S\nend", 4,
       "symbol Foo: no 'end' for the shape started at line 2"},
      {shape + "  rect 0 0 1 1\n", 1, "symbol Sh: no 'end' for the shape started here"},
      {"end", 1, "'end' without a block"},
      {"sprite Foo", 1, "unknown keyword 'sprite'"},
      {shape + "  place symbol=S\nend", 2, "symbol Sh: unknown keyword 'place'"},
      {"text T text=\"abc", 1, "a quote is not closed"},
      // Line numbers count blank, comment and CRLF lines.
      {"clip Foo\r\n\r\n# note\r\n  scal\r\nend\r\n", 4, "symbol Foo: unknown keyword 'scal'"},
      // Shapes.
      {shape + "  fill solid #12345\nend", 2, "symbol Sh: bad colour '#12345' for fill (#RRGGBB or #AARRGGBB)"},
      {shape + "  fill solid\nend", 2, "symbol Sh: fill solid takes a colour"},
      {shape + "  fill dotted\nend", 2, "symbol Sh: fill takes none, solid, linear or radial"},
      {shape + "  fill linear 0 0 1 1 0:#FFFFFF\nend", 2,
       "symbol Sh: fill linear takes x0 y0 x1 y1 and at least two stops ratio:#colour"},
      {shape + "  fill radial 0 0 1:#FFFFFF 1:#FFFFFF\nend", 2, "symbol Sh: bad number '1:#FFFFFF'"},
      {shape + "  fill linear 0 0 1 1 0.5:#FFFFFF 0.2:#000000\nend", 2,
       "symbol Sh: stop '0.2:#000000' comes before the stop ahead of it"},
      {shape + "  fill linear 0 0 1 1 0:#FFFFFF 2:#000000\nend", 2,
       "symbol Sh: bad stop '2:#000000' (ratio 0-1, a colon, a colour)"},
      {shape + "  stroke -1 #FFFFFF\nend", 2, "symbol Sh: bad stroke width '-1'"},
      {shape + "  stroke 1\nend", 2, "symbol Sh: stroke takes a width and a colour, or none"},
      {shape + "  rect 0 0 1\nend", 2, "symbol Sh: rect takes 4 numbers"},
      {shape + "  circle 0 0 q\nend", 2, "symbol Sh: bad number 'q'"},
      {shape + "  polygon 0 0 1 1\nend", 2, "symbol Sh: polygon takes pairs of numbers, at least 3"},
      {shape + "  path L 1 1\nend", 2, "symbol Sh: path must start with M"},
      {shape + "  path M 0 0 Q 1 1 2\nend", 2, "symbol Sh: Q takes 4 numbers"},
      {shape + "  path M 0 0 A 1 1\nend", 2, "symbol Sh: bad path command 'A' (M, L, Q, C or Z)"},
      {shape + "  path\nend", 2, "symbol Sh: path needs commands"},
      {"shape Sh x=1\nend", 1, "symbol Sh: unknown key 'x'"},
      // Texts, bitmaps, sounds, fonts.
      {"text T align=middle", 1, "symbol T: bad align 'middle' (left, center or right)"},
      {"text T size=0", 1, "symbol T: size must be above 0"},
      {"text T maxchars=-2", 1, "symbol T: bad maxchars '-2' (a whole number from 0)"},
      {clip + "  text symbol=S\nend", 2, "symbol Foo: unknown key 'symbol'"},
      {"bitmap B smoothing=true", 1, "symbol B: bitmap needs file= or width= and height="},
      {"bitmap B file=b.png width=4 height=4\nend", 1,
       "symbol B: a bitmap takes file= or width= and height=, not both"},
      {"bitmap B width=4\nend", 1, "symbol B: a drawn bitmap needs both width= and height="},
      {"bitmap B width=0 height=4\nend", 1, "symbol B: bad width '0' (a whole number from 1)"},
      {"bitmap B width=9000 height=4\nend", 1,
       "symbol B: " + rt::BitmapData::checkSize(9000, 4).error()},
      {"bitmap B width=4 height=4\n  rect 0 0 1 1\n", 1,
       "symbol B: no 'end' for the bitmap started here"},
      {"bitmap B width=4 height=4\n  place symbol=S\nend", 2, "symbol B: unknown keyword 'place'"},
      {"sound S width=4", 1, "symbol S: unknown key 'width'"},
      {"sound S file=", 1, "symbol S: file= needs a file name"},
      {"font F", 1, "symbol F: font needs family="},
  };
  for (const auto& c : cases) {
    auto lib = parse(c.text);
    // The prefix is added here because the path is the same for each case and only the line number
    // differs.
    std::string want = "lib/test.clips:" + std::to_string(c.line) + ": " + c.message;
    EXPECT_EQ(lib.errors, std::vector<std::string>{want}) << c.text;
  }
}

// A rejected block must still be read to its own end. Otherwise the end of the broken shape would
// close the clip, and the good placement and label after it would be lost.
TEST(LibraryParse, ABadLineAddsNothingAndReadingGoesOn) {
  auto lib = parse(R"(clip Foo frames=5
  place name=bad symbol=S x=oops
  label 9 late
  shape name=broken frames=9
    rect 0 0 1 1
  end
  place name=good symbol=S
  label 2 fine
end
)");
  // The three errors are the number oops, label 9 in a clip of 5 frames, and the shape's frame 9.
  // The rect inside the rejected shape adds none.
  EXPECT_EQ(lib.errors.size(), 3u) << ::testing::PrintToString(lib.errors);
  const auto& c = *symbol(lib, "Foo").clip;
  ASSERT_EQ(c.placements.size(), 1u);
  // The bad placement is dropped whole, even though its name and symbol were readable, so the good
  // one is at index 0.
  EXPECT_EQ(c.placements[0].instanceName, "good");
  ASSERT_EQ(c.labels.size(), 1u);
  EXPECT_EQ(c.labels[0].name, "fine");
  EXPECT_EQ(lib.symbols.size(), 1u);  // the broken inline shape is not a symbol
}

}  // namespace
