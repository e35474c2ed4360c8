// The clip library as the app uses it: loading files, making instances by class name, bound
// classes, actions, and the checks that need the whole library.
#include "runtime/library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/player.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"
#include "runtime/trace.h"

namespace {

namespace fs = std::filesystem;

// A 2 × 1 RGBA picture: opaque red, then blue at alpha 128.
const unsigned char TWO_PIXEL_PNG[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f,
    0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
    0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The library most tests here share. Button and Other have the same base, but only Button has
// children; Plain places Button, so bindings can be checked one level down. The label text names
// no font, which leaves it with the default. File names are relative to the path given on loading,
// so dot.png and pop.wav must lie in the test's folder.
const char* const LIB = R"(font Round family="Noto Sans Rounded"
bitmap Dot file=dot.png smoothing=true
sound Pop file=pop.wav
text Caption text="Hello" font=Round size=30 width=120 height=40
clip Button base=CButton frames=2
  label 1 up
  label 2 down
  text name=label text="OK" size=20
  shape name=face
    fill solid #FF3366CC
    rect 0 0 120 40
  end
  script 1 stop
end
clip Other base=CButton
end
clip Plain frames=3
  place name=btn symbol=Button x=10
  place name=dot symbol=Dot frames=2-3
end
)";

// A folder of its own for each test, removed afterwards.
struct TempDir {
  // The suite and test names keep the folders of different tests apart. Clearing the folder first
  // removes what an interrupted run may have left in it.
  TempDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = fs::path(::testing::TempDir()) /
           (std::string("fetelune_library_") + info->test_suite_name() + "_" + info->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  // Makes the parent folders too, so a name such as a/z.clips works. Binary mode keeps line ends
  // and picture bytes as given. The stream is a temporary that closes at the end of the statement,
  // so the file is complete when this returns.
  void write(const std::string& name, std::string_view bytes) const {
    fs::create_directories((path / name).parent_path());
    std::ofstream(path / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  fs::path path;
};

// Collects trace lines for as long as it lives. The sink holds the address of this object, so it
// must stay in place, and the destructor has to remove the sink before lines is gone. It sets the
// sink to null and does not restore an earlier one, so two captures must not overlap.
struct TraceCapture {
  TraceCapture() { rt::setTraceSink([this](std::string_view l) { lines.emplace_back(l); }); }
  ~TraceCapture() { rt::setTraceSink(nullptr); }
  std::vector<std::string> lines;
};

// Clip classes that note what their constructor could already see.
struct ButtonClass : rt::MovieClip {
  // The body runs after the MovieClip constructor, so what it finds was already set up from init.
  // Both results are stored because looking later could not tell when the child or the name
  // arrived.
  explicit ButtonClass(const rt::ClipInit& init) : rt::MovieClip(init) {
    sawLabel = getChildByName("label") != nullptr;
    sawName = name();
  }
  bool sawLabel = false;
  std::string sawName;
};
// Adds nothing to MovieClip; its type alone shows which binding was used.
struct BaseClass : rt::MovieClip {
  using rt::MovieClip::MovieClip;
};

// Members are destroyed in reverse order: the trace sink goes first, then the library, and the
// folder with its files last. The sink is already in place when SetUp loads the text, so lines
// traced while loading are caught as well.
struct Library : ::testing::Test {
  void SetUp() override {
    // The size is given explicitly because the picture contains zero bytes, which would cut off a
    // plain C string.
    dir.write("dot.png", {reinterpret_cast<const char*>(TWO_PIXEL_PNG), sizeof TWO_PIXEL_PNG});
    dir.write("pop.wav", "RIFF");
    ASSERT_TRUE(lib.loadText(LIB, dir.file("lib.clips"))) << ::testing::PrintToString(lib.errors());
  }
  TempDir dir;
  rt::Library lib;
  TraceCapture trace;
};

TEST_F(Library, MakesEachKindOfSymbolByName) {
  auto clip = lib.createAs<rt::MovieClip>("Button");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->definition().symbol, "Button");
  EXPECT_EQ(clip->labels().size(), 2u);
  // The second argument is the instance name, which is separate from the symbol name.
  EXPECT_EQ(lib.create("Button", "btnOk")->name(), "btnOk");

  auto face = clip->child<rt::Shape>("face");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->graphics().bounds(), (rt::Rect{0, 0, 120, 40}));

  auto caption = lib.createAs<rt::TextField>("Caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "Hello");
  EXPECT_EQ(caption->format().font, "Noto Sans Rounded");  // the font symbol's family
  EXPECT_EQ(caption->format().size, 30);
  EXPECT_EQ(caption->boxWidth(), 120);
  EXPECT_EQ(clip->child<rt::TextField>("label")->format().font, rt::TextFormat{}.font);

  auto dot = lib.createAs<rt::Bitmap>("Dot");
  ASSERT_TRUE(dot && dot->bitmapData());
  EXPECT_TRUE(dot->smoothing());
  EXPECT_EQ(lib.createAs<rt::Bitmap>("Dot")->bitmapData(), dot->bitmapData());  // shared
  EXPECT_EQ(dot->bitmapData(), lib.bitmap("Dot"));
  EXPECT_EQ(dot->bitmapData()->width(), 2);
  EXPECT_EQ(dot->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
  // Alpha must be exact, but the blue channel may be off by one: at alpha 128, scaling a colour by
  // its alpha and back can lose a unit to rounding.
  std::uint32_t blue = dot->bitmapData()->getPixel32(1, 0);
  EXPECT_EQ(blue >> 24, 0x80u);
  EXPECT_NEAR(double(blue & 0xFF), 255, 1);

  EXPECT_EQ(lib.soundFile("Pop"), dir.file("pop.wav"));
  EXPECT_TRUE(lib.has("Pop"));
  // The list is sorted by name and mixes all kinds of symbol. The generated symbols for the inline
  // label and face of Button are not in it.
  EXPECT_EQ(lib.symbols(), (std::vector<std::string>{"Button", "Caption", "Dot", "Other", "Plain",
                                                     "Pop", "Round"}));
  // Lookups that succeed must trace nothing.
  EXPECT_TRUE(trace.lines.empty()) << ::testing::PrintToString(trace.lines);
}

TEST_F(Library, EveryShapeInstanceDrawsItsOwnCopy) {
  // The button itself is a temporary that goes away after this line; the returned pointer keeps
  // the face alive.
  auto a = lib.createAs<rt::MovieClip>("Button")->child<rt::Shape>("face");
  // Clears one instance before the next is made. If both drew from the graphics of the definition,
  // the second face would come out empty.
  a->graphics().clear();
  auto b = lib.createAs<rt::MovieClip>("Button")->child<rt::Shape>("face");
  EXPECT_FALSE(b->graphics().empty());
}

TEST_F(Library, WhatIsNotThereOrNotShownGivesNullAndATraceLine) {
  struct Case {
    std::string symbol, trace;
  };
  const Case cases[] = {{"Nope", "Library: no symbol \"Nope\""},
                        {"Pop", "Library: \"Pop\" is a sound, not a display object"},
                        {"Round", "Library: \"Round\" is a font, not a display object"}};
  for (const auto& c : cases) {
    // The fixture keeps one capture for the whole test, so it is emptied for each case to allow an
    // exact comparison.
    trace.lines.clear();
    EXPECT_EQ(lib.create(c.symbol), nullptr) << c.symbol;
    EXPECT_EQ(trace.lines, std::vector<std::string>{c.trace});
  }
  trace.lines.clear();
  // A symbol of another kind counts as not found: bitmap gives null and a trace line, soundFile an
  // empty string, and clip null.
  EXPECT_EQ(lib.bitmap("Caption"), nullptr);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"Library: no bitmap \"Caption\""});
  EXPECT_EQ(lib.soundFile("Dot"), "");
  EXPECT_EQ(lib.clip("Dot"), nullptr);
  EXPECT_FALSE(lib.has("Nope"));
}

TEST_F(Library, BoundClassesByOwnNameFirstThenByBase) {
  // Which class makes which symbol, for each set of bindings.
  struct Case {
    std::vector<std::string> bound;
    const char* button;  // the class made for "Button", then for "Other"
    const char* other;
  };
  // With both names bound, Button takes the class bound to its own name although its base is bound
  // too. Other has no binding of its own and falls back to CButton.
  const Case cases[] = {{{}, "plain", "plain"},
                        {{"CButton"}, "base", "base"},
                        {{"CButton", "Button"}, "own", "base"}};
  // Plain MovieClip has to be tested last, because the two bound classes derive from it and would
  // match it as well. They do not derive from each other, so their own order is free.
  auto kind = [](const rt::DisplayObjectPtr& obj) {
    if (std::dynamic_pointer_cast<ButtonClass>(obj)) return "own";
    if (std::dynamic_pointer_cast<BaseClass>(obj)) return "base";
    return std::dynamic_pointer_cast<rt::MovieClip>(obj) ? "plain" : "none";
  };
  for (const auto& c : cases) {
    // Bindings stay with a library, so a new one per case keeps them from leaking into the next.
    rt::Library l;
    ASSERT_TRUE(l.loadText(LIB, dir.file("lib.clips")));
    for (const auto& name : c.bound) {
      // Binding comes after loading, which shows that the class is chosen when an instance is made
      // and not when the text is read.
      if (name == "CButton") l.bind<BaseClass>(name);
      if (name == "Button") l.bind<ButtonClass>(name);
    }
    EXPECT_STREQ(kind(l.create("Button")), c.button) << c.bound.size();
    EXPECT_STREQ(kind(l.create("Other")), c.other) << c.bound.size();
    // Timelines make their children through the library, so bindings reach them too.
    auto plain = l.createAs<rt::MovieClip>("Plain");
    EXPECT_STREQ(kind(plain->getChildByName("btn")), c.button) << c.bound.size();
  }
}

TEST_F(Library, ABoundClassHasItsChildrenAndNameInItsConstructor) {
  lib.bind<ButtonClass>("Button");
  auto b = std::dynamic_pointer_cast<ButtonClass>(lib.create("Button", "a_btnOk"));
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->sawLabel);
  EXPECT_EQ(b->sawName, "a_btnOk");

  // A factory that returns null makes create return null with a trace line; there is no fallback
  // to a plain clip.
  lib.bind("Other", [](const rt::ClipInit&) { return std::shared_ptr<rt::MovieClip>(); });
  EXPECT_EQ(lib.create("Other"), nullptr);
  EXPECT_EQ(trace.lines,
            std::vector<std::string>{"Library: the class bound to \"Other\" made no clip"});
}

TEST(LibraryDrawnBitmap, IsDrawnOnceIntoItsOwnTransparentPixels) {
  rt::Library lib;
  // The green rect fills columns 0 to 3, and the half transparent one covers columns 4 to 7 in the
  // top two rows. The red one comes last, so it paints over columns 6 and 7, and all of it beyond
  // 8 × 4 is cut off. That leaves columns 4 and 5 empty in the lower two rows, which is where (5,
  // 3) is read.
  ASSERT_TRUE(lib.loadText(R"(bitmap Spot width=8 height=4 smoothing=true
  fill solid #FF00FF00
  rect 0 0 4 4
  fill solid #8000FF00
  rect 4 0 4 2
  fill solid #FFFF0000
  rect 6 0 40 40
end
clip Holder
  place name=spot symbol=Spot x=3
end
)",
                           "a.clips"))
      << ::testing::PrintToString(lib.errors());
  ASSERT_TRUE(lib.validate()) << ::testing::PrintToString(lib.errors());
  auto pixels = lib.bitmap("Spot");
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width(), 8);
  EXPECT_EQ(pixels->height(), 4);
  EXPECT_EQ(pixels->getPixel32(1, 1), 0xFF00FF00u);  // opaque green
  EXPECT_EQ(pixels->getPixel32(4, 1) >> 24, 0x80u);  // half transparent green
  EXPECT_EQ(pixels->getPixel32(5, 3), 0u);           // nothing drawn there
  EXPECT_EQ(pixels->getPixel32(7, 3), 0xFFFF0000u);  // the red square, cut at the edge

  auto bitmap = lib.createAs<rt::MovieClip>("Holder")->child<rt::Bitmap>("spot");
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->bitmapData(), pixels);  // made once, shared
  EXPECT_TRUE(bitmap->smoothing());
  EXPECT_EQ(bitmap->x(), 3);
}

TEST(LibraryActions, FrameScriptsCallRegisteredFunctions) {
  TraceCapture trace;
  rt::Library lib;
  ASSERT_TRUE(lib.loadText("clip Root frames=3\n  script 2 call hello\n  script 3 call gone\nend\n",
                           "a.clips"));
  std::vector<std::string> calls;
  // Registered after loading, so the name is looked up when the script runs. The function gets the
  // clip while it is still on the frame of that script, hence root@2.
  lib.registerAction("hello", [&](rt::MovieClip& c) {
    calls.push_back(c.name() + "@" + std::to_string(c.currentFrame()));
  });
  rt::Player player;
  player.stage().addChild(lib.create("Root", "root"));
  for (int i = 0; i < 3; ++i) player.tick();
  EXPECT_EQ(calls, std::vector<std::string>{"root@2"});
  // An action that is not registered does not stop playback; it leaves one trace line with the
  // symbol, the instance name and the frame.
  EXPECT_EQ(trace.lines,
            std::vector<std::string>{"Library: no action \"gone\" (called by Root root at frame 3)"});
}

TEST(LibraryValidate, ChecksWhatOnlyTheWholeLibraryKnows) {
  struct Case {
    std::string text;
    std::string error;  // after the folder; empty: all is well
  };
  const std::string head =
      "sound Pop file=pop.wav\nfont F family=Sans\nshape Sq\nend\nclip C frames=3\n  label 1 a\n";
  const Case cases[] = {
      {head + "  place symbol=Sq\n  script 2 gotoAndPlay a\n  text font=F\nend\n", ""},
      {head + "  place symbol=Missing\nend\n", "lib.clips:7: symbol C: unknown symbol 'Missing'"},
      {head + "  place symbol=Pop\nend\n", "lib.clips:7: symbol C: 'Pop' is a sound and cannot be placed"},
      {head + "  text font=Nope\nend\n", "lib.clips:7: symbol C: unknown font 'Nope'"},
      {head + "  text font=C\nend\n", "lib.clips:7: symbol C: unknown font 'C'"},
      {head + "  script 2 gotoAndStop nowhere\nend\n", "lib.clips:7: symbol C: no label 'nowhere' in this clip"},
      {head + "  script 2 call notThere\nend\n", "lib.clips:7: symbol C: no action 'notThere' is registered"},
      {head + "end\nbitmap B file=missing.png\n", "lib.clips:8: symbol B: cannot open "},
      {head + "end\nbitmap B file=.\n", "lib.clips:8: symbol B: cannot read "},  // a folder
      {head + "end\nbitmap B file=pop.wav\n", "lib.clips:8: symbol B: "},
      {head + "end\nsound S file=missing.ogg\n", "lib.clips:8: symbol S: no sound file '"},
  };
  TempDir dir;
  // These four bytes serve two cases: as a sound the file passes the check, and as a bitmap it
  // must fail.
  dir.write("pop.wav", "RIFF");
  TraceCapture trace;
  for (const auto& c : cases) {
    rt::Library lib;
    // Loading has to succeed for the faulty cases as well, because their faults must come to light
    // only in validate.
    ASSERT_TRUE(lib.loadText(c.text, dir.file("lib.clips"))) << c.text << ::testing::PrintToString(lib.errors());
    bool ok = lib.validate();
    EXPECT_EQ(ok, c.error.empty()) << c.text;
    if (c.error.empty()) continue;
    ASSERT_EQ(lib.errors().size(), 1u) << ::testing::PrintToString(lib.errors());
    // dir.file puts the folder in front of the expected text, since errors begin with the full
    // path. rfind from position 0 tests for a prefix, which leaves the end of the message free,
    // such as the path of a file that could not be opened.
    EXPECT_EQ(lib.errors()[0].rfind(dir.file(c.error), 0), 0u) << lib.errors()[0];
  }
}

// The symbol of a bad bitmap line is kept, but not the size on that line: the check of the whole
// library would draw a bitmap of it.
TEST(LibraryValidate, ABitmapWhoseLineIsBadIsNotDrawn) {
  TraceCapture trace;
  rt::Library lib;
  EXPECT_FALSE(lib.loadText("bitmap B width=999999994 height=999999994 smooth=yes\n  rect 0 0 1 1\nend\n", "lib.clips"));
  // A failed load leaves the library in a state where it can still be asked: validate reports
  // failure and bitmap gives null.
  EXPECT_FALSE(lib.validate());
  EXPECT_EQ(lib.bitmap("B"), nullptr);
}

TEST(LibraryValidate, AClipThatHoldsItselfIsAnErrorAndIsNotMadeForever) {
  TraceCapture trace;
  rt::Library lib;
  ASSERT_TRUE(lib.loadText(R"(clip A
  place symbol=B
end
clip B
  place symbol=Leaf
  place symbol=A
end
clip Leaf
end
clip Self
  place name=again symbol=Self
end
)", "loop.clips"));
  EXPECT_FALSE(lib.validate());
  EXPECT_EQ(lib.errors(),
            (std::vector<std::string>{"loop.clips:6: symbol B: places A, which holds it (A > B > A)",
                                      "loop.clips:11: symbol Self: places Self, which holds it (Self > Self)"}));
  // Instances can still be made after validate has failed, so creation needs a limit of its own.
  auto self = lib.createAs<rt::MovieClip>("Self");
  ASSERT_TRUE(self);
  int depth = 0;
  // Counts the outermost clip as 1 and stops at the level that has no child named again, so 64
  // clips exist in all.
  for (auto c = self; c; c = c->child<rt::MovieClip>("again")) ++depth;
  EXPECT_EQ(depth, 64);
  EXPECT_EQ(trace.lines, std::vector<std::string>{
                             "Library: clips nested 64 deep at \"Self\"; does it hold itself?"});
}

TEST(LibraryLoad, DuplicatesAcrossFilesKeepTheFirst) {
  rt::Library lib;
  EXPECT_TRUE(lib.loadText("# first\nclip A frames=2\nend\n", "a.clips"));
  EXPECT_FALSE(lib.loadText("clip A\nend\n", "b.clips"));
  EXPECT_EQ(lib.errors(),
            std::vector<std::string>{"b.clips:1: symbol A: defined twice (first at a.clips:2)"});
  // The second definition gives no frames=, so a count of 2 shows that the first one was kept.
  EXPECT_EQ(lib.clip("A")->totalFrames, 2);
}

TEST(LibraryLoad, ReadsEveryClipsFileBelowAFolderInPathOrder) {
  TempDir dir;
  // Written first but read second, because a/z.clips sorts before b.clips. The duplicate is
  // therefore reported here and not in the subfolder.
  dir.write("b.clips", "clip Twice\nend\n");
  dir.write("a/z.clips", "clip Twice\nend\nclip Deep\nend\n");
  dir.write("a/notes.txt", "not a library");
  rt::Library lib;
  EXPECT_FALSE(lib.loadDirectory(dir.path.string()));
  EXPECT_EQ(lib.errors(), std::vector<std::string>{dir.file("b.clips") +
                                                   ":1: symbol Twice: defined twice (first at " +
                                                   dir.file("a/z.clips") + ":1)"});
  // A duplicate makes the load return false, but the other symbols are still there to use.
  EXPECT_TRUE(lib.has("Deep"));

  struct Case {
    std::string dir, error;
  };
  for (const auto& c : {Case{dir.file("nowhere"), ": cannot read the folder"},
                        Case{dir.file("a"), ": no *.clips files"}}) {
    // Without z.clips, folder a holds only notes.txt, which is what the second case needs. The
    // second pass removes a file that is already gone, and fs::remove just returns false for that.
    fs::remove(dir.path / "a/z.clips");
    rt::Library empty;
    EXPECT_FALSE(empty.loadDirectory(c.dir));
    ASSERT_EQ(empty.errors().size(), 1u);
    EXPECT_EQ(empty.errors()[0].rfind(c.dir + c.error, 0), 0u) << empty.errors()[0];
  }
}

// A clip knows the library that made it, whichever is current; one made by hand has none.
TEST(LibraryOf, IsTheLibraryThatMadeTheClip) {
  rt::Library first, second;
  ASSERT_TRUE(first.loadText("clip Box frames=1\nend\n", "first.clips"));
  ASSERT_TRUE(second.loadText("clip Box frames=1\nend\n", "second.clips"));
  // The other library is made current on purpose, so that an answer taken from current() would be
  // wrong for the first clip.
  rt::Library::setCurrent(&second);
  auto made = first.createAs<rt::MovieClip>("Box");
  ASSERT_TRUE(made);
  EXPECT_EQ(rt::Library::of(*made), &first);
  EXPECT_EQ(rt::Library::of(*second.createAs<rt::MovieClip>("Box")), &second);
  EXPECT_EQ(rt::Library::of(rt::MovieClip()), nullptr);
  // The current library is shared by the whole process, so it is cleared before later tests run.
  rt::Library::setCurrent(nullptr);
}

TEST(LibraryCurrent, IsSetAndForgottenWithTheLibrary) {
  auto lib = std::make_unique<rt::Library>();
  rt::Library::setCurrent(lib.get());
  EXPECT_EQ(rt::Library::current(), lib.get());
  // Destroying the current library must also clear the shared pointer, or current() would return a
  // dangling one.
  lib.reset();
  EXPECT_EQ(rt::Library::current(), nullptr);
}

}  // namespace
