// The app's sound library: every id the title and the sub-games register has a symbol whose file
// decodes, effects are short, music is long enough to loop gently, and all of it stays small.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/SoundManager.h"
#include "runtime/library.h"
#include "sound_fixture.h"

namespace {

const std::filesystem::path SOUNDS = std::filesystem::path(FETELUNE_SOURCE_DIR) / "assets" / "sounds";

struct Owner {
  const char* prefix;
  std::vector<const char*> ids;
};

// The ids each owner registers, and so the symbols it creates (prefix + "_" + Id).
const Owner OWNERS[] = {
    {"S", {"bgm", "button"}},
    {"S0", {"bgm", "button", "finish", "put", "do", "change"}},
    {"S1", {"bgm", "button", "put", "do", "finish", "fanfare", "remove", "change", "cream", "tab", "done"}},
    {"S2",
     {"bgm", "button", "put", "remove", "back", "fanfare", "finish", "scene", "mix", "boil", "oven",
      "ovenFinish", "switch", "door", "change"}},
    {"S3", {"bgm", "button", "put", "do", "finish", "fanfare", "bubble", "remove", "change", "tab", "done"}},
};

std::string symbolOf(const char* prefix, std::string id) {
  id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
  return std::string(prefix) + "_" + id;
}

class LibrarySounds : public soundtest::SoundTest {
 protected:
  LibrarySounds() {
    EXPECT_TRUE(lib.loadDirectory(SOUNDS.string()));
    EXPECT_TRUE(lib.validate());
    EXPECT_TRUE(lib.errors().empty()) << ::testing::PrintToString(lib.errors());
    rt::Library::setCurrent(&lib);
  }
  ~LibrarySounds() override { rt::Library::setCurrent(nullptr); }
  rt::Library lib;
};

TEST_F(LibrarySounds, EveryRegisteredIdHasASoundThatDecodes) {
  std::set<std::string> tunes;
  for (const auto& owner : OWNERS) {
    for (const char* id : owner.ids) {
      std::string symbol = symbolOf(owner.prefix, id);
      SCOPED_TRACE(symbol);
      auto sound = rt::Sound::create(symbol);
      ASSERT_FALSE(sound->empty());
      if (std::string(id) == "bgm") {
        EXPECT_GE(sound->length(), 10000);
        EXPECT_LE(sound->length(), 40000);
        tunes.insert(lib.soundFile(symbol));
      } else {
        EXPECT_GE(sound->length(), 50);
        EXPECT_LE(sound->length(), 3000);
      }
    }
  }
  EXPECT_EQ(tunes.size(), 5u);  // a tune of its own for the title and each sub-game
  EXPECT_TRUE(traced.empty()) << ::testing::PrintToString(traced);
}

TEST_F(LibrarySounds, AllOfThemTogetherStayWellUnderThreeMegabytes) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SOUNDS)) total += entry.file_size();
  EXPECT_LT(total, 1500u * 1024);
}

TEST_F(LibrarySounds, TheTitleMusicLoopsAndAButtonPlayedTwiceRestarts) {
  SoundManager sm;
  sm.SetByClassName("button", "S_Button");
  sm.SetByClassName("bgm", "S_Bgm");
  sm.PlayBGM("bgm");
  double length = sm.Get("bgm")->sound->length();
  sm.PlaySE("button");
  frames(1);
  auto first = sm.Get("button")->ch;
  sm.PlaySE("button");
  EXPECT_FALSE(first->playing());
  EXPECT_DOUBLE_EQ(sm.Get("button")->ch->position(), 0);
  runThrough(length * 2 + rt::FRAME_MS * 2);
  ASSERT_TRUE(sm.Get("bgm")->isPlaying());
  EXPECT_LT(sm.Get("bgm")->ch->position(), length / 2);  // in its third pass
  EXPECT_DOUBLE_EQ(sm.Get("bgm")->volume(), 1);
}

}  // namespace
