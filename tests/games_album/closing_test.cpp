// The app closing while a picture is on its way into the album: between the tap on a slot and the
// write, 40 ms later, that draw the processing indicator first. The picture is in its slot when
// the app opens again, written once, and the normal way writes it once too.
#include <gtest/gtest.h>

#include "album_fixture.h"
#include "games/shell/Album.h"
#include "runtime/http.h"
#include "runtime/loader.h"
#include "runtime/png.h"

namespace albumtest {
namespace {

constexpr std::uint32_t FIRST = 0xFFE05A8A, SECOND = 0xFF40C080;

class ClosingTest : public AlbumTest {
 protected:
  // From "save" (or the tip before it): taps the slot and answers the overwrite question, so that
  // the indicator is up and the write waits for its delay.
  void tapSlotToSave(int position) {
    if (state() == Album::STATE_DESC) tap(384, 1000);
    ASSERT_EQ(state(), Album::STATE_SAVE);
    ASSERT_TRUE(tapButton("thumbnail" + std::to_string(position)));
    if (state() == Album::STATE_OVER) {
      ASSERT_TRUE(tapButton("btnYes"));
    }
    ASSERT_EQ(state(), Album::STATE_WRITING);
    ASSERT_TRUE(shown("processing"));
  }
  std::uint32_t storedCentre(const SubGameTable& t, int slot) {
    auto picture = rt::decodePNGFile(albumFile(t.tableName, "images", slot));
    return picture ? picture.value()->getPixel32(t.imageRect.width / 2, t.imageRect.height / 2) : 0;
  }
};

struct CloseCase {
  const char* name;
  int k;
  bool replacing;  // the slot holds an uploaded picture that the new one replaces
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingWhileWritingTest : public ClosingTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWhileWritingTest, ThePictureIsInItsSlotNextTime) {
  const CloseCase c = GetParam();
  const SubGameTable& t = *(c.k == 0 ? &subgame::S0 : &subgame::S1);
  testPicture = drawPicture(t.imageRect.width, t.imageRect.height, FIRST);
  launch();
  albumWithPicture(c.k);
  if (c.replacing) keepUploadedThenMake(2, SECOND);
  settle();  // no answer is out that the closed app would miss
  tapSlotToSave(2);
  EXPECT_EQ(storedCentre(t, 2), c.replacing ? FIRST : 0u) << "the write still waits";
  ASSERT_EQ(rt::Http::shared().inFlight(), 0);
  closeNow();

  EXPECT_EQ(storedCentre(t, 2), c.replacing ? SECOND : FIRST);
  EXPECT_TRUE(std::filesystem::exists(albumFile(t.tableName, "thumbnails", 2)));
  EXPECT_FALSE(uploadedFlag(t, 2));

  launch();
  albumFromTitle(c.k);
  auto kept = part<rt::Container>("album.thumbnail2")->getChildAt(0);
  EXPECT_NE(std::dynamic_pointer_cast<rt::Loader>(kept), nullptr) << "the slot shows its stored file";
  settle();  // nothing of the closed run's wait comes back
  EXPECT_EQ(state(), Album::STATE_NONE);
  EXPECT_FALSE(shown("processing"));
  ASSERT_TRUE(tapButton("thumbnail2"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_TRUE(shown("album.detail.a_btnUpload")) << "a new picture, not uploaded yet";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingWhileWritingTest,
                         ::testing::Values(CloseCase{"SubGame1IntoAnEmptySlot", 1, false},
                                           CloseCase{"SubGame0ReplacingAnUploadedPicture", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Written at its time, the picture is not written again as the app closes: with its files taken
// away afterwards, the slot stays empty.
TEST_F(ClosingTest, AWriteDoneAtItsTimeIsNotDoneAgainOnClosing) {
  const SubGameTable& t = subgame::S1;
  testPicture = drawPicture(t.imageRect.width, t.imageRect.height, FIRST);
  launch();
  albumWithPicture(1);
  tapSlotToSave(4);
  ticks();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(state(), Album::STATE_SAVED);
  EXPECT_EQ(storedCentre(t, 4), FIRST);
  std::filesystem::remove(albumFile(t.tableName, "images", 4));
  std::filesystem::remove(albumFile(t.tableName, "thumbnails", 4));
  quit();
  EXPECT_FALSE(std::filesystem::exists(albumFile(t.tableName, "images", 4)));
  EXPECT_FALSE(std::filesystem::exists(albumFile(t.tableName, "thumbnails", 4)));
}

}  // namespace
}  // namespace albumtest
