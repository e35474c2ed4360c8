// The album scene of the four sub-games: pages, saving a new picture with each sub-game's hints
// and endings, a picture that cannot be saved, the overwrite question, the home rules, the upload
// with and without the contest choice, and the way back from a failed upload, told to the child.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "album_fixture.h"
#include "case_name.h"
#include "file/Files.h"
#include "games/shell/Album.h"
#include "games/shell/AlbumRules.h"
#include "runtime/bitmap.h"
#include "runtime/png.h"
#include "service/Contest.h"
#include "utils/Notice.h"

namespace albumtest {
namespace {

const SubGameTable* const TABLES[] = {&subgame::S0, &subgame::S1, &subgame::S2, &subgame::S3};

// The name of a case that is one sub-game's: "SubGame2".
std::string subGameName(int k) { return "SubGame" + std::to_string(k); }

class AlbumSceneTest : public AlbumTest {
 protected:
  int albumFrame() { return part<rt::MovieClip>("album")->currentFrame(); }
  // Entries of a list on the server, asked for as a child on another device would.
  std::size_t listed(const std::string& table, const std::string& sort) {
    auto page = serverPost({{"proc", "getinfo"}, {"app_id", table}, {"sort", sort}, {"page", "0"}, {"count", "30"}});
    return page["data"].size();
  }
  void openSlot(int position) {
    ASSERT_TRUE(tapButton("thumbnail" + std::to_string(position)));
    ASSERT_EQ(state(), Album::STATE_DETAIL);
  }
};

TEST_F(AlbumSceneTest, PagesWrapBothWaysAndEmptySlotsShowTheDummyImage) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("sub-game " + std::to_string(k));
    launch();
    albumFromTitle(k);
    EXPECT_EQ(state(), Album::STATE_NONE);
    EXPECT_EQ(text("album.page"), "1 / 5");
    auto dummy = library->bitmap(std::string("S").append(std::to_string(k)).append("_DummyThumbnail"));
    ASSERT_TRUE(dummy);
    for (int i = 0; i < 6; ++i) {
      auto cell = part<rt::Container>("album.thumbnail" + std::to_string(i));
      ASSERT_EQ(cell->numChildren(), 1);
      auto image = std::dynamic_pointer_cast<rt::Bitmap>(cell->getChildAt(0));
      ASSERT_TRUE(image);
      EXPECT_EQ(image->bitmapData(), dummy);
    }
    if (k == 0) {
      EXPECT_FALSE(shown("album.mat"));
    }
    EXPECT_TRUE(tapButton("thumbnail2"));  // nothing to open: refused
    EXPECT_EQ(state(), Album::STATE_NONE);
    const std::pair<const char*, const char*> turns[] = {
        {"btnLeft", "5 / 5"}, {"btnLeft", "4 / 5"}, {"btnRight", "5 / 5"}, {"btnRight", "1 / 5"}, {"btnRight", "2 / 5"}};
    for (auto [button, page] : turns) {
      ASSERT_TRUE(tapButton(button));
      EXPECT_EQ(text("album.page"), page) << button;
    }
  }
}

struct SaveCase {
  int k;
  const char* hint;   // shown while a new picture waits, "" for none
  bool tipFirst;      // the first release only takes the tip away
  bool savedState;    // "saved", then the 3rd frame, after writing
  bool endSavedByTap; // end "saved" by a release (else by its 72 frames)
};

class SavingTest : public AlbumSceneTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingTest, ANewPictureIsSavedAsTheSubGameSays) {
  const SaveCase c = GetParam();
  const SubGameTable& t = *TABLES[c.k];
  testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFFE05A8A);
  launch();
  albumWithPicture(c.k);
  EXPECT_FALSE(shown("album.a_btnSocial"));
  if (*c.hint) {
    EXPECT_TRUE(shown(std::string("album.") + c.hint));
  }
  if (c.k == 0) {
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(shown("album.mat.mat" + std::to_string(i)));
  }
  if (c.k == 2) {
    ticks();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(shown("album.saveIcon" + std::to_string(i)));
  }
  if (c.tipFirst) {
    EXPECT_EQ(state(), Album::STATE_DESC);
    ASSERT_TRUE(tapButton("thumbnail1"));
    EXPECT_EQ(state(), Album::STATE_SAVE);
    EXPECT_FALSE(shown("album.desc"));
    EXPECT_FALSE(std::filesystem::exists(albumFile(t.tableName, "images", 1)));
  }
  ASSERT_EQ(state(), Album::STATE_SAVE);

  // The tap shows the indicator; the write follows 40 ms later, on the next frame.
  auto slot = part("album.thumbnail1");
  rt::Rect r = slot->getBounds(nullptr);
  player->stage().pointerPress(r.x + r.width / 2, r.y + r.height / 2);
  ticks();
  player->stage().pointerRelease(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_TRUE(shown("processing"));
  EXPECT_FALSE(std::filesystem::exists(albumFile(t.tableName, "images", 1)));
  ticks();
  EXPECT_EQ(state(), Album::STATE_WRITING);
  ticks();
  EXPECT_FALSE(shown("processing"));
  auto picture = rt::decodePNGFile(albumFile(t.tableName, "images", 1));
  auto thumbnail = rt::decodePNGFile(albumFile(t.tableName, "thumbnails", 1));
  ASSERT_TRUE(picture && thumbnail);
  EXPECT_EQ(picture.value()->width(), t.imageRect.width);
  EXPECT_EQ(thumbnail.value()->width(), t.thumbnailRect.width);
  EXPECT_EQ(thumbnail.value()->height(), t.thumbnailRect.height);
  EXPECT_EQ(picture.value()->getPixel32(t.imageRect.width / 2, t.imageRect.height / 2), 0xFFE05A8Au);
  EXPECT_FALSE(uploadedFlag(t, 1));
  auto shownThumb = std::dynamic_pointer_cast<rt::Bitmap>(part<rt::Container>("album.thumbnail1")->getChildAt(0));
  ASSERT_TRUE(shownThumb);
  EXPECT_EQ(shownThumb->bitmapData()->width(), t.thumbnailRect.width);

  if (!c.savedState) {
    EXPECT_EQ(state(), Album::STATE_NONE);
    if (c.k == 0) {
      EXPECT_FALSE(shown("album.mat"));
    }
    return;
  }
  EXPECT_EQ(state(), Album::STATE_SAVED);
  EXPECT_EQ(albumFrame(), 2);
  if (c.endSavedByTap) {
    tap(384, 1000);
  } else {
    ticks(72);
    EXPECT_EQ(state(), Album::STATE_SAVED);  // 72 frames are not more than 72
    ticks(2);
  }
  EXPECT_EQ(state(), Album::STATE_NONE);
  EXPECT_EQ(albumFrame(), 3);
  if (c.k == 2) {
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(shown("album.saveIcon" + std::to_string(i)));
  }
}

INSTANTIATE_TEST_SUITE_P(SubGames, SavingTest,
                         ::testing::Values(SaveCase{0, "desc", true, false, false},
                                           SaveCase{1, "saveDesc", false, true, true},
                                           SaveCase{2, "", false, true, false},
                                           SaveCase{3, "saveDesc", false, true, false}),
                         [](const auto& info) { return subGameName(info.param.k); });

// A slot is filled only when both pictures and the net record are on disk. The storage cannot
// take the pictures (a file stands where their folder must be), or, when a kept picture is
// replaced, the write fails at its last step (the net record's place is taken by a folder), after
// both new pictures were written. Either way the slot shows what it held, the files are as they
// were, the child sees and hears that it did not work and may try again, and the trace says why.
struct UnsavedCase {
  int k;
  bool replacing;  // slot 0 holds an uploaded picture that the new one would replace
};

void PrintTo(const UnsavedCase& c, std::ostream* os) { *os << "sub-game " << c.k << (c.replacing ? ", replacing a kept picture" : ", unwritable storage"); }

class UnsavedTest : public AlbumSceneTest, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(UnsavedTest, TheSlotKeepsWhatItHeldAndTheChildIsTold) {
  namespace fs = std::filesystem;
  const UnsavedCase c = GetParam();
  const SubGameTable& t = *TABLES[c.k];
  const fs::path library = root / "library";
  const std::string table = t.tableName;
  testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFF5AA0E0);
  launch();
  albumWithPicture(c.k);
  if (c.replacing) keepUploadedThenMake(0, 0xFF40C080);
  if (state() == Album::STATE_DESC) tap(384, 1000);
  ASSERT_EQ(state(), Album::STATE_SAVE);
  const auto kept = part<rt::Container>("album.thumbnail0")->getChildAt(0);
  const std::string keptPicture = Files::readBytes(Files::DIR_LIBRARY, table + "_images/0.png", "test").value_or("");
  const fs::path blocked = c.replacing ? library / (table + "_net.dat") : library / (table + "_images");
  fs::remove_all(blocked);
  if (c.replacing) fs::create_directories(blocked / "in the way");
  else std::ofstream(blocked) << "in the way";

  game().sound().StopAllSE();
  ASSERT_TRUE(tapButton("thumbnail0"));
  if (state() == Album::STATE_OVER) {
    ASSERT_TRUE(tapButton("btnYes"));
  }
  EXPECT_TRUE(shown("processing"));
  EXPECT_EQ(notice("album"), "");
  ticks();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(state(), Album::STATE_SAVE);  // the picture still waits
  EXPECT_EQ(part<rt::Container>("album.thumbnail0")->getChildAt(0), kept);
  EXPECT_EQ(notice("album"), Notice::NOT_SAVED);
  EXPECT_TRUE(sounding(Notice::SOUND));
  EXPECT_TRUE(trace.contains("album slot 0 kept as it was"));
  EXPECT_EQ(Files::readBytes(Files::DIR_LIBRARY, table + "_images/0.png", "test").value_or(""), keptPicture);
  EXPECT_EQ(game().platebook().thumbnails().exists("0"), c.replacing);
  EXPECT_EQ(game().platebook().save().data().at("uploaded").at(0).asBool(false), c.replacing);
  ticks(80);
  EXPECT_EQ(notice("album"), "") << "the sign goes by itself";

  // Once the storage takes it again, the same picture goes into the slot.
  fs::remove_all(blocked);
  ASSERT_TRUE(tapButton("thumbnail0"));
  if (state() == Album::STATE_OVER) {
    ASSERT_TRUE(tapButton("btnYes"));
  }
  ticks();
  EXPECT_NE(state(), Album::STATE_SAVE);
  auto picture = rt::decodePNGFile(albumFile(table, "images", 0));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.value()->getPixel32(t.imageRect.width / 2, t.imageRect.height / 2),
            c.replacing ? 0xFF40C080u : 0xFF5AA0E0u);
  EXPECT_FALSE(uploadedFlag(t, 0));
}

INSTANTIATE_TEST_SUITE_P(Storage, UnsavedTest,
                         ::testing::Values(UnsavedCase{0, false}, UnsavedCase{1, false}, UnsavedCase{2, false},
                                           UnsavedCase{3, false}, UnsavedCase{0, true}, UnsavedCase{1, true}),
                         [](const auto& info) {
                           return "SubGame" + std::to_string(info.param.k) +
                                  (info.param.replacing ? "ReplacingAKeptPicture" : "UnwritableStorage");
                         });

// Each sub-game's sounds of saving, of the overwrite question, of the large view and of leaving.
class AlbumSoundTest : public AlbumSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  // Only this sound (or none) has started since the last quiet().
  void expectOnly(const char* id) {
    for (const char* sound : game().table().soundIds) {
      if (std::string(sound) == "bgm") continue;
      auto se = game().sound().Get(sound);
      EXPECT_EQ(se && se->isPlaying(), id && std::string(sound) == id) << sound;
    }
  }
  void quiet() { game().sound().StopAllSE(); }
};

TEST_P(AlbumSoundTest, EachStepSoundsAsTheSubGameSays) {
  const int k = GetParam();
  const SubGameTable& t = *TABLES[k];
  const AlbumRules& rules = albumrules::ALBUM[std::size_t(k)];
  testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFFE05A8A);
  launch();
  albumWithPicture(k);
  if (state() == Album::STATE_DESC) tap(384, 1000);
  quiet();
  ASSERT_TRUE(tapButton("thumbnail0"));
  ticks();
  expectOnly(rules.writtenSound);
  if (state() == Album::STATE_SAVED) tap(384, 1000);

  albumAgainFromMain();
  if (state() == Album::STATE_DESC) tap(384, 1000);
  quiet();
  ASSERT_TRUE(tapButton("thumbnail0"));
  expectOnly(rules.overwriteSound);
  ticks(8);
  quiet();
  ASSERT_TRUE(tapButton("btnNo"));
  expectOnly(rules.cancelSound);
  ASSERT_TRUE(tapButton("btnHome"));
  ticks(12);
  quiet();
  ASSERT_TRUE(tapButton("btnHomeYes"));
  expectOnly(t.homeYesSound);

  ASSERT_TRUE(tapButton("btnAlbum"));
  quiet();
  ASSERT_TRUE(tapButton("thumbnail0"));
  expectOnly(rules.openSound);
  ASSERT_TRUE(tapButton("btnClose"));
  ticks(12);
  quiet();
  ASSERT_TRUE(tapButton("btnSocial"));
  expectOnly(rules.socialSound);
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
  settle();  // sub-game 2 holds every button until its list has come
  quiet();
  ASSERT_TRUE(tapButton("btnHome"));
  expectOnly(t.leaveSound);
  if (rules.makeMore) {
    ASSERT_TRUE(tapButton("btnAlbum"));
    quiet();
    ASSERT_TRUE(tapButton("btnMakeMore"));
    expectOnly(rules.makeMoreSound);
    EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  }
}

INSTANTIATE_TEST_SUITE_P(SubGames, AlbumSoundTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return subGameName(info.param); });

TEST_F(AlbumSceneTest, TheSaveTipOfSubGamesOneAndThreeGoesAfterThreeSeconds) {
  testPicture = drawPicture(768, 900, 0xFF8A5A44);
  launch();
  albumWithPicture(3);
  EXPECT_TRUE(shown("album.saveDesc"));
  ticks(70);
  EXPECT_TRUE(shown("album.saveDesc"));
  ticks(3);
  EXPECT_FALSE(shown("album.saveDesc"));
  EXPECT_EQ(state(), Album::STATE_SAVE);  // still waiting for a slot
}

// Overwriting asks first; the new picture is not uploaded, so its large view offers the upload
// again. Sub-game 0 just shows its question; the others play it in.
TEST_F(AlbumSceneTest, OverwritingAsksFirstAndBringsTheUploadButtonBack) {
  startRealServer();
  for (int k : {0, 1}) {
    SCOPED_TRACE("sub-game " + std::to_string(k));
    const SubGameTable& t = *TABLES[k];
    testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFF5AA0E0);
    launch();
    albumWithPicture(k);
    saveInto(0);
    openSlot(0);
    EXPECT_TRUE(shown("album.detail.a_btnUpload"));
    ASSERT_TRUE(tapButton("btnUpload"));
    settle();
    EXPECT_TRUE(uploadedFlag(t, 0));
    if (state() == Album::STATE_UPLOADED) {
      ASSERT_TRUE(tapButton("btnClose"));
    }
    ASSERT_TRUE(tapButton("btnClose"));
    ticks(12);
    openSlot(0);
    EXPECT_FALSE(shown("album.detail.a_btnUpload"));
    ASSERT_TRUE(tapButton("btnClose"));
    ticks(12);

    // A second picture, into the same slot.
    testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFF40C080);
    albumAgainFromMain();
    if (state() == Album::STATE_DESC) tap(384, 1000);
    ASSERT_TRUE(tapButton("thumbnail0"));
    EXPECT_EQ(state(), Album::STATE_OVER);
    EXPECT_TRUE(shown("album.checkOver"));
    EXPECT_EQ(part<rt::MovieClip>("album.checkOver")->currentFrame(), k == 0 ? 1 : 2);
    ticks(8);  // the question has come in
    ASSERT_TRUE(tapButton(k == 0 ? "btnNo" : "btnCancel"));
    EXPECT_EQ(state(), Album::STATE_SAVE);
    EXPECT_FALSE(shown("album.checkOver"));
    EXPECT_TRUE(uploadedFlag(t, 0));  // nothing written
    saveInto(0);
    EXPECT_FALSE(uploadedFlag(t, 0));
    auto picture = rt::decodePNGFile(albumFile(t.tableName, "images", 0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.value()->getPixel32(t.imageRect.width / 2, t.imageRect.height / 2), 0xFF40C080u);
    openSlot(0);
    EXPECT_TRUE(shown("album.detail.a_btnUpload"));
  }
}

TEST_F(AlbumSceneTest, HomeAsksWhileAPictureWaitsAndIsRefusedInTheLargeView) {
  testPicture = drawPicture(768, 900, 0xFFFFA040);
  launch();
  albumWithPicture(1);
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_TRUE(game().stateIs("home", SubGameShell::HOME_SLOT));
  ticks(12);
  EXPECT_DOUBLE_EQ(part("checkHome")->alpha(), 1);
  ASSERT_TRUE(tapButton("thumbnail0"));  // refused while the dialog is up
  EXPECT_EQ(state(), Album::STATE_SAVE);
  EXPECT_FALSE(std::filesystem::exists(albumFile("brisomel", "images", 0)));
  ASSERT_TRUE(tapButton("btnHomeNo"));
  EXPECT_TRUE(game().stateIs("none", SubGameShell::HOME_SLOT));
  EXPECT_TRUE(shown("album.saveDesc")) << "the dialog's touches are not the album's";
  ticks(12);
  saveInto(0);

  openSlot(0);
  ticks(12);
  EXPECT_DOUBLE_EQ(part("album.detail")->alpha(), 1);
  ASSERT_TRUE(tapButton("btnHome"));  // the large view must be closed first
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_TRUE(game().stateIs("none", SubGameShell::HOME_SLOT));
  ASSERT_TRUE(tapButton("btnClose"));
  EXPECT_EQ(state(), Album::STATE_NONE);
  ticks(12);
  EXPECT_DOUBLE_EQ(part("album.detail")->alpha(), 0);
  ASSERT_TRUE(tapButton("btnHome"));  // from "none": at once
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);

  // The dialog's yes leaves too.
  albumAgainFromMain();
  ASSERT_TRUE(tapButton("btnHome"));
  ticks(12);
  ASSERT_TRUE(tapButton("btnHomeYes"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  EXPECT_TRUE(game().stateIs("none", SubGameShell::HOME_SLOT));
}

TEST_F(AlbumSceneTest, MakeMoreAndTheGalleryLeaveFromNone) {
  testPicture = drawPicture(768, 900, 0xFFFFA040);
  launch();
  albumFromTitle(1);
  ASSERT_TRUE(tapButton("btnMakeMore"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
}

// The choice between a normal upload and a contest entry is offered only while this sub-game's
// contest takes an entry today; after the entry, uploads go out as normal ones without asking.
TEST_F(AlbumSceneTest, TheContestChoiceIsOfferedOncePerDayForThisSubGamesContest) {
  startRealServer();
  createContest("alvetta");
  testPicture = drawPicture(540, 720, 0xFFE05A8A);
  launch();
  settle();
  ASSERT_EQ(Contest::table(), "alvetta");
  ASSERT_TRUE(Contest::isUploadable());
  albumWithPicture(0);
  saveInto(0);
  albumAgainFromMain();
  saveInto(1);

  openSlot(0);
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_EQ(state(), Album::STATE_UPLOAD);
  EXPECT_TRUE(shown("album.checkUpload"));
  ASSERT_TRUE(tapButton("btnNo"));  // sub-game 0 closes its choice with no
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("album.checkUpload"));
  settle();  // an upload the no had started would be in now
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(listed("alvetta", "new"), 0u);
  ASSERT_TRUE(tapButton("btnUpload"));
  ASSERT_TRUE(tapButton("btnUploadContest"));
  EXPECT_EQ(state(), Album::STATE_UPLOADING);
  EXPECT_FALSE(shown("album.detail.a_btnUpload"));
  settle();
  EXPECT_EQ(listed("alvetta", "contest"), 1u);
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("processing"));
  EXPECT_FALSE(Contest::isUploadable());
  ASSERT_TRUE(tapButton("btnClose"));
  ticks(12);

  openSlot(1);
  ASSERT_TRUE(tapButton("btnUpload"));  // no choice today
  EXPECT_EQ(state(), Album::STATE_UPLOADING);
  EXPECT_FALSE(shown("album.checkUpload"));
  settle();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(listed("alvetta", "new"), 2u);
  EXPECT_EQ(listed("alvetta", "contest"), 1u);
}

// A server that will not issue this line another common id now (another child here had the
// hour's one) refuses the app's request; the app goes on without one and the picture goes to
// the gallery all the same.
TEST_F(AlbumSceneTest, APictureIsUploadedWhenTheServerIssuesNoCommonId) {
  startRealServer({"--ids-per-hour", "1"});
  ASSERT_EQ(serverPost({{"proc", "getcommonid"}, {"app_id", "fetelune"}})["result"], true);
  testPicture = drawPicture(540, 720, 0xFFE05A8A);
  launch();
  settle();
  EXPECT_EQ(Contest::commonId(), "");
  albumWithPicture(0);
  saveInto(0);
  openSlot(0);
  ASSERT_TRUE(tapButton("btnUpload"));
  settle();
  EXPECT_TRUE(uploadedFlag(subgame::S0, 0));
  EXPECT_EQ(listed("alvetta", "new"), 1u);
}

// A contest that has ended by the app's clock is no longer offered, though the app has heard of
// no other: the upload goes out at once as a normal one.
TEST_F(AlbumSceneTest, AContestPastItsEndIsNotOffered) {
  startRealServer();
  createContest("alvetta");  // to 2099-12-31 23:59:59
  std::tm end{};
  end.tm_year = 2099 - 1900;
  end.tm_mon = 11;
  end.tm_mday = 31;
  end.tm_hour = 23;
  end.tm_min = 59;
  end.tm_sec = 59;
  end.tm_isdst = -1;
  double now = double(std::mktime(&end)) * 1000 - 60000;
  Contest::setDateSource([&] { return now; });
  testPicture = drawPicture(540, 720, 0xFFE05A8A);
  launch();
  settle();
  ASSERT_EQ(Contest::table(), "alvetta");
  albumWithPicture(0);
  saveInto(0);
  openSlot(0);
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_EQ(state(), Album::STATE_UPLOAD) << "a minute before its end";
  ASSERT_TRUE(tapButton("btnNo"));

  now += 60000;
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_EQ(state(), Album::STATE_UPLOADING);
  EXPECT_FALSE(shown("album.checkUpload"));
  settle();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(listed("alvetta", "new"), 1u);
  EXPECT_EQ(listed("alvetta", "contest"), 0u);
  EXPECT_TRUE(Contest::isUploadable()) << "no contest entry was made";
}

TEST_F(AlbumSceneTest, SubGamesOneAndThreeTellOfTheUploadAndOfferTheGalleryThen) {
  startRealServer();
  createContest("delphira");
  testPicture = drawPicture(768, 900, 0xFF8A5A44);
  launch();
  settle();
  albumWithPicture(3);
  saveInto(4);
  ASSERT_TRUE(tapButton("btnHome"));  // the album again, from the title, where the gallery is offered
  ASSERT_TRUE(tapButton("btnAlbum"));
  openSlot(4);
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_TRUE(shown("album.detail.checkUpload"));
  ASSERT_TRUE(tapButton("btnSocial"));  // refused during the choice
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  ASSERT_TRUE(tapButton("btnUploadClose"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  ASSERT_TRUE(tapButton("btnUpload"));
  ASSERT_TRUE(tapButton("btnUploadNormal"));
  settle();
  EXPECT_EQ(listed("delphira", "new"), 1u);
  EXPECT_EQ(listed("delphira", "contest"), 0u);
  EXPECT_TRUE(Contest::isUploadable());  // a normal upload leaves today's entry free
  EXPECT_EQ(state(), Album::STATE_UPLOADED);
  EXPECT_TRUE(shown("album.uploaded"));
  EXPECT_GT(part<rt::MovieClip>("album.uploaded")->currentFrame(), 1);
  ASSERT_TRUE(tapButton("btnSocial"));  // the gallery, straight from the message
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
}

TEST_F(AlbumSceneTest, TheUploadMessageClosesBackToTheLargeView) {
  startRealServer();
  testPicture = drawPicture(768, 900, 0xFF8A5A44);
  launch();
  albumWithPicture(1);
  saveInto(2);
  openSlot(2);
  ASSERT_TRUE(tapButton("btnUpload"));  // no contest: no choice
  settle();
  EXPECT_EQ(state(), Album::STATE_UPLOADED);
  ASSERT_TRUE(tapButton("btnClose"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("album.uploaded"));
  EXPECT_FALSE(shown("album.detail.a_btnUpload"));  // the picture is up
  ASSERT_TRUE(tapButton("btnClose"));
  EXPECT_EQ(state(), Album::STATE_NONE);
}

// A failed upload must not trap the child: back in the large view, told that it did not work,
// with the upload button, free to try again or to close it. The contest the app knows of was closed meanwhile (the server
// refuses the entry), the picture is more than the server takes, or the server is gone.
struct FailureCase {
  const char* name;
  std::vector<std::string> serverOptions;
  bool closeContest;
  bool stopServer;
};

class FailedUploadTest : public AlbumSceneTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedUploadTest, LeavesTheLargeViewWithTheUploadButtonBack) {
  const FailureCase c = GetParam();
  startRealServer(c.serverOptions);
  const std::string contest = createContest("brisomel");
  testPicture = drawPicture(768, 900, 0xFFFFA040);
  launch();
  settle();
  albumWithPicture(1);
  saveInto(3);
  if (c.closeContest) admin({"contest-close", contest});
  if (c.stopServer) serverGone();
  for (int attempt = 0; attempt < 2; ++attempt) {
    openSlot(3);
    ASSERT_TRUE(tapButton("btnUpload"));
    ASSERT_TRUE(tapButton("btnUploadContest"));
    EXPECT_EQ(state(), Album::STATE_UPLOADING);
    game().sound().StopAllSE();
    settle();
    EXPECT_EQ(state(), Album::STATE_DETAIL) << "attempt " << attempt;
    EXPECT_FALSE(shown("processing"));
    EXPECT_TRUE(shown("album.detail.a_btnUpload"));
    EXPECT_EQ(notice("album"), Notice::UPLOAD_FAILED);
    EXPECT_TRUE(sounding(Notice::SOUND));
    EXPECT_FALSE(uploadedFlag(subgame::S1, 3));
    EXPECT_TRUE(Contest::isUploadable());  // no entry was made
    ASSERT_TRUE(tapButton("btnClose"));
    EXPECT_EQ(state(), Album::STATE_NONE);
    ticks(12);
  }
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedUploadTest,
                         ::testing::Values(FailureCase{"ContestClosed", {}, true, false},
                                           FailureCase{"TooLarge", {"--max-body", "4096"}, false, false},
                                           FailureCase{"ServerGone", {}, false, true}),
                         testnames::ByName());

}  // namespace
}  // namespace albumtest

namespace albumtest {
namespace {

// While the server holds the upload's answer, the indicator says the picture is on its way and
// nothing says it failed; the refusal, once it comes, is told. A failed transfer of another
// request meanwhile (a gallery list the child left behind) does not end the upload.
TEST_F(AlbumSceneTest, WhileTheUploadIsOnItsWayOnlyItsOwnFailureIsTold) {
  testPicture = drawPicture(48, 48, 0xFFFFA040);  // the scripted server takes form posts of 8 KiB at most
  answer("getinfo", nettest::Reply(500, "busy", "text/plain").heldUntil("list"));
  answer("upload", nettest::Reply(200, R"({"result":false,"proc":"upload","text":"full"})").heldUntil("upload"));
  launch();
  albumWithPicture(1);
  saveInto(3);
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  openSlot(3);
  ASSERT_TRUE(tapButton("btnUpload"));
  ticks(2);
  ASSERT_EQ(game().platebook().uploadingSlot(), 3);
  server.release("list");
  // Every event of the gallery client hides the indicator: the list's has come once it is gone.
  ASSERT_TRUE(answersUntil([&] { return !shown("processing"); }));
  ticks();
  EXPECT_EQ(state(), Album::STATE_UPLOADING) << "the list's failure is not the upload's";
  EXPECT_EQ(notice("album"), "");
  EXPECT_FALSE(shown("album.detail.a_btnUpload"));

  server.release("upload");
  settle();
  ASSERT_EQ(requestsOf("upload").size(), 1u);
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(notice("album"), Notice::UPLOAD_FAILED);
  EXPECT_TRUE(shown("album.detail.a_btnUpload"));
  EXPECT_FALSE(uploadedFlag(subgame::S1, 3));
}

}  // namespace
}  // namespace albumtest

namespace albumtest {
namespace {

// A server that never answers an upload: after a while the indicator offers its stop button,
// which ends the upload as failed, told as any failed upload is; before that the child waits.
TEST_F(AlbumSceneTest, AnUploadLongInComingCanBeStopped) {
  testPicture = drawPicture(48, 48, 0xFFFFA040);  // the scripted server takes form posts of 8 KiB at most
  answer("upload", nettest::Reply(200, R"({"result":true,"proc":"upload","id":5})").heldUntil("never"));
  launch();
  albumWithPicture(1);
  saveInto(3);
  openSlot(3);
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_TRUE(shown("processing"));
  EXPECT_FALSE(tapButton("btnStop")) << "a slow answer gets its chance first";
  ticks(SubGameShell::STOP_OFFERED_AFTER - 2);
  EXPECT_FALSE(tapButton("btnStop"));
  ticks();
  EXPECT_TRUE(shown("processing.btnStop"));
  game().sound().StopAllSE();
  ASSERT_TRUE(tapButton("btnStop"));
  settle();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(notice("album"), Notice::UPLOAD_FAILED);
  EXPECT_TRUE(shown("album.detail.a_btnUpload"));
  EXPECT_FALSE(uploadedFlag(subgame::S1, 3));
  EXPECT_LE(requestsOf("upload").size(), 1u) << "stopped, not sent again";
  // The next indicator starts without the button.
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_TRUE(shown("processing"));
  EXPECT_FALSE(shown("processing.btnStop"));
  ticks(2);
  ASSERT_EQ(game().platebook().uploadingSlot(), 3);
  game().platebook().cancelRequests();  // its answer never comes either
  settle();
}

}  // namespace
}  // namespace albumtest
