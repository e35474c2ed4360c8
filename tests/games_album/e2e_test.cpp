// End to end against a real fetelune-server on a free loopback port: the cupcake made in the
// kitchen and saved (the game's own scripted playthrough) is uploaded as the day's contest entry and
// once more as a normal upload, found in the gallery, given a good and removed; another child's
// picture is reported, a list paged both ways, the award list opened from the title's bubble, and
// a second run finds the album as it was. The cake, the puff tower and the chocolates of their playthroughs are
// uploaded and found on "new" with their thumbnails. Then the same without a server and with one that refuses
// everything: nothing is recorded and every screen can be left. Screenshots go to the build
// folder's screens/album.
#include <gtest/gtest.h>

#include <algorithm>

#include "album_fixture.h"
#include "case_name.h"
#include "app/AppMain.h"
#include "core/SaveData.h"
#include "games/s0/S0_Sub.h"
#include "games/s1/S1_Main.h"
#include "games/s2/S2_Main.h"
#include "games/s3/S3_Main.h"
#include "games/shell/AlbumRules.h"
#include "games/shell/Album.h"
#include "games/shell/Gallery.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "runtime/bitmap.h"
#include "runtime/loader.h"
#include "runtime/png.h"
#include "service/Contest.h"
#include "service/HandlerAnswer.h"

namespace albumtest {
namespace {

class EndToEndTest : public AlbumTest {
 protected:
  std::size_t listed(const std::string& sort, const std::string& table = "alvetta") {
    auto page = serverPost({{"proc", "getinfo"}, {"app_id", table}, {"sort", sort}, {"page", "0"},
                            {"count", "1"}, {"common_id", Contest::commonId()}});
    return page.value("total", std::size_t(0));
  }
  bool netUploaded(int slot) {
    SaveData net(SaveData::DIR_LIBRARY, "alvetta_net.dat");
    net.read();
    return net.data().at("uploaded").at(std::size_t(slot)).asBool(false);
  }
  // Runs frames until every thumbnail of the page has come (they load one after another).
  void settleThumbnails() {
    for (int round = 0; round < 20; ++round) {
      settle();
      bool loading = false;
      for (int i = 0; i < SubGameShell::ALBUM_NUM + 2; ++i)
        if (auto cell = part<rt::Container>("social.thumbnail" + std::to_string(i)); cell && cell->numChildren())
          if (auto l = std::dynamic_pointer_cast<rt::Loader>(cell->getChildAt(0)); l && l->loading()) loading = true;
      if (!loading) return;
    }
  }
  // The cell of the entry with that id on the page shown, or -1.
  int cellOf(const std::string& id) {
    const auto& entries = game().platebook().currentData().asArray();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (textOf(entries[i].at("id")) == id) return int(i);
    return -1;
  }
  std::string idAt(int cell) { return textOf(game().platebook().currentData().at(std::size_t(cell)).at("id")); }
  void open(int cell) {
    ASSERT_TRUE(tapButton("thumbnail" + std::to_string(cell)));
    settle();
    ticks(12);
  }
  void close() {
    ASSERT_TRUE(tapButton("btnClose"));
    ticks(12);
  }
  // A game's own scripted playthrough, from the app's start to the picture saved in its album.
  void playthrough(const std::string& name) {
    auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/" + name);
    ASSERT_TRUE(script) << script.error();
    auto run = host::replay(*player, script.value(), host::framesToRun(std::nullopt, script.value()),
                            FETELUNE_BINARY_DIR "/screens/album");
    ASSERT_TRUE(run) << run.error();
    settle();  // the contest's answers, held through the visit
    ASSERT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  }
  // Back to the album from the kitchen with the cupcake the game made, as after btnSave.
  void againFromTheKitchen() {
    game().changeScene(SubGameShell::SCENE_MAIN);
    ticks();
    game().changeScene(SubGameShell::SCENE_ALBUM);
    ticks();
  }
};

TEST_F(EndToEndTest, ACupcakeGoesFromTheKitchenToTheGalleryAndIsKept) {
  startRealServer();
  admin({"seed-bulk", "alvetta", "14"});
  admin({"seed-demo"});
  const std::size_t contestBefore = listed("contest");
  const std::size_t newBefore = listed("new");

  // The cupcake, made as the game's playthrough makes it.
  start(false);
  playthrough("s0-playthrough.script");
  ASSERT_TRUE(game().saveImage());
  EXPECT_EQ(state(), Album::STATE_NONE);
  ASSERT_TRUE(Contest::isHeld());

  // The script saved it into slot 0: two PNG files and the slot not uploaded in the net record.
  auto picture = rt::decodePNGFile(albumFile("alvetta", "images", 0));
  auto thumbnail = rt::decodePNGFile(albumFile("alvetta", "thumbnails", 0));
  ASSERT_TRUE(picture && thumbnail);
  EXPECT_EQ(picture.value()->width(), 540);
  EXPECT_EQ(picture.value()->height(), 720);
  EXPECT_EQ(picture.value()->getPixel32(270, 560), game().saveImage()->getPixel32(270, 560));
  EXPECT_EQ(thumbnail.value()->width(), 180);
  EXPECT_EQ(thumbnail.value()->height(), 240);
  EXPECT_FALSE(netUploaded(0));

  // Uploaded as the day's contest entry.
  ASSERT_TRUE(tapButton("thumbnail0"));
  ticks(12);
  shot("album-large.png");
  ASSERT_TRUE(tapButton("btnUpload"));
  ASSERT_EQ(state(), Album::STATE_UPLOAD);
  ticks(8);
  shot("album-choice.png");
  ASSERT_TRUE(tapButton("btnUploadContest"));
  settle();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_TRUE(netUploaded(0));
  EXPECT_EQ(listed("contest"), contestBefore + 1);
  EXPECT_FALSE(Contest::isUploadable());
  close();

  // A second cupcake the same day goes out as a normal upload, without the choice.
  againFromTheKitchen();
  saveInto(1);
  ASSERT_TRUE(tapButton("thumbnail1"));
  ASSERT_TRUE(tapButton("btnUpload"));
  EXPECT_EQ(state(), Album::STATE_UPLOADING);
  settle();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(listed("contest"), contestBefore + 1);
  EXPECT_EQ(listed("new"), newBefore + 2);
  EXPECT_EQ(listed("user"), 2u);
  close();
  shot("album.png");

  // The gallery: the newest picture first, its thumbnail loaded, on "new" and on "user".
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  settleThumbnails();
  ASSERT_TRUE(game().platebook().isMine(game().platebook().currentData().at(0)));
  const std::string mine = idAt(0);
  auto cell = std::dynamic_pointer_cast<rt::Loader>(part<rt::Container>("social.thumbnail0")->getChildAt(0));
  ASSERT_TRUE(cell && cell->content());
  shot("gallery.png");
  ASSERT_TRUE(tapButton("btnUser"));
  settleThumbnails();
  EXPECT_EQ(game().platebook().currentData().size(), 2u);
  EXPECT_NE(cellOf(mine), -1);
  ASSERT_TRUE(tapButton("btnNew"));
  settleThumbnails();

  // A good: the count rises once the page is fetched again, and the button stays away.
  open(cellOf(mine));
  EXPECT_EQ(part<rt::MovieClip>("social.detail")->currentFrame(), 2);
  ASSERT_TRUE(tapButton("btnGood"));
  settle();
  EXPECT_EQ(text("social.good" + std::to_string(cellOf(mine)) + ".num"), "1");
  close();
  open(cellOf(mine));
  EXPECT_FALSE(shown("social.detail.a_btnGood"));

  // Removed: gone from the lists.
  ASSERT_TRUE(tapButton("btnDelete"));
  ticks(8);
  ASSERT_TRUE(tapButton("btnDeleteYes"));
  settleThumbnails();
  EXPECT_EQ(cellOf(mine), -1);
  EXPECT_EQ(listed("user"), 1u);
  EXPECT_EQ(listed("new"), newBefore + 1);

  // Another child's picture, reported.
  int other = -1;
  for (int i = 0; i < 8 && other < 0; ++i)
    if (const rt::Value* entry = game().platebook().getData(i); entry && !game().platebook().isMine(*entry)) other = i;
  ASSERT_GE(other, 0);
  const std::string theirs = idAt(other);
  open(other);
  EXPECT_EQ(part<rt::MovieClip>("social.detail")->currentFrame(), 1);
  shot("gallery-large.png");
  ASSERT_TRUE(tapButton("btnReport"));
  ticks(8);
  ASSERT_TRUE(tapButton("btnReportYes"));
  settle();
  EXPECT_NE(admin({"reports"}).find(theirs + "\t"), std::string::npos);
  close();

  // Every page, forwards past the last and backwards past the first.
  const int pages = game().platebook().numPage();
  ASSERT_GE(pages, 3);
  for (int step = 1; step <= pages; ++step) {
    ASSERT_TRUE(tapButton("btnRight"));
    settle();
    EXPECT_EQ(text("social.page"), std::to_string(step % pages + 1) + " / " + std::to_string(pages));
  }
  ASSERT_TRUE(tapButton("btnLeft"));
  settle();
  EXPECT_EQ(text("social.page"), std::to_string(pages) + " / " + std::to_string(pages));

  // The contest ends; back at the shop's title its bubble opens the award list.
  admin({"contest-close", "1", theirs});
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAppHome"));
  ticks(2);
  settle();
  openSubGame(0);
  settle();
  ASSERT_TRUE(tapButton("btnContest"));
  settleThumbnails();
  EXPECT_TRUE(AppMain::ins()->sub().stateIs(Gallery::AWARD));
  EXPECT_EQ(part<rt::MovieClip>("social")->currentFrame(), 2);
  EXPECT_GT(game().platebook().currentData().size(), 0u);
  shot("gallery-award.png");
  const int winner = cellOf(theirs);
  ASSERT_GE(winner, 0);
  open(winner);
  EXPECT_FALSE(shown("social.detail.a_btnGood"));
  EXPECT_FALSE(shown("social.detail.a_btnReport"));
  EXPECT_TRUE(shown("social.detail.nameTag.crown"));  // the winner's award count rose
  shot("gallery-award-large.png");
  close();

  // A second run on the same storage: the album as it was.
  quit();
  launch(false);
  albumFromTitle(0);
  for (int i = 0; i < 2; ++i) {
    auto kept = part<rt::Container>("album.thumbnail" + std::to_string(i))->getChildAt(0);
    ASSERT_TRUE(kept);
    EXPECT_NE(std::dynamic_pointer_cast<rt::Loader>(kept), nullptr) << "slot " << i << " shows its stored file";
  }
  settle();
  ASSERT_TRUE(tapButton("thumbnail1"));
  settle();
  EXPECT_FALSE(shown("album.detail.a_btnUpload"));  // still uploaded
  EXPECT_EQ(part<rt::Container>("album.detail.image")->numChildren(), 1);
}

// A game played to the album by its committed playthrough: its picture saved, uploaded and found
// on "new" with its thumbnail.
struct Playthrough {
  const char* name;
  const char* script;
  const char* table;
  Size picture;
  Size thumbnail;
  rt::Point inside;      // a point of the picture the sweet covers
  bool uploadedMessage;  // the album says so after the upload, and that message is closed first
};

class PlaythroughUploadTest : public EndToEndTest, public ::testing::WithParamInterface<Playthrough> {};

TEST_P(PlaythroughUploadTest, ThePictureIsSavedUploadedAndFoundOnNewWithItsThumbnail) {
  const Playthrough c = GetParam();
  startRealServer();
  admin({"seed-demo"});
  const std::size_t newBefore = listed("new", c.table);
  start(false);
  playthrough(c.script);
  auto made = game().saveImage();
  ASSERT_TRUE(made) << c.name;
  auto picture = rt::decodePNGFile(albumFile(c.table, "images", 0));
  auto thumbnail = rt::decodePNGFile(albumFile(c.table, "thumbnails", 0));
  ASSERT_TRUE(picture && thumbnail);
  EXPECT_EQ(picture.value()->width(), c.picture.width);
  EXPECT_EQ(picture.value()->height(), c.picture.height);
  const int x = int(c.inside.x), y = int(c.inside.y);
  EXPECT_EQ(picture.value()->getPixel32(x, y), made->getPixel32(x, y));
  EXPECT_EQ(picture.value()->getPixel32(x, y) >> 24, 0xFFu);
  EXPECT_EQ(thumbnail.value()->width(), c.thumbnail.width);
  EXPECT_EQ(thumbnail.value()->height(), c.thumbnail.height);

  for (int i = 0; i < 100 && state() != Album::STATE_NONE; ++i) ticks();  // the "saved" sign goes
  ASSERT_EQ(state(), Album::STATE_NONE);
  ASSERT_TRUE(tapButton("thumbnail0"));
  ticks(12);
  ASSERT_TRUE(tapButton("btnUpload"));
  if (state() == Album::STATE_UPLOAD) {  // a contest runs: the choice
    ASSERT_TRUE(tapButton("btnUploadNormal"));
  }
  settle();
  EXPECT_EQ(listed("new", c.table), newBefore + 1);
  EXPECT_EQ(state(), c.uploadedMessage ? Album::STATE_UPLOADED : Album::STATE_DETAIL);
  if (c.uploadedMessage) close();
  close();
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  settleThumbnails();
  ASSERT_TRUE(game().platebook().isMine(game().platebook().currentData().at(0))) << "the newest first";
  auto cell = std::dynamic_pointer_cast<rt::Loader>(part<rt::Container>("social.thumbnail0")->getChildAt(0));
  ASSERT_TRUE(cell && cell->content());
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlaythroughUploadTest,
    ::testing::Values(Playthrough{"a cake", "s1-playthrough.script", "brisomel", S1_Main::IMAGE_RECT,
                                  S1_Main::THUMBNAIL_RECT, {384, 640}, albumrules::ALBUM[1].uploadedMessage},
                      Playthrough{"a puff tower", "s2-playthrough.script", "corvanti", S2_Main::IMAGE_RECT,
                                  S2_Main::THUMBNAIL_RECT, {384, 760}, albumrules::ALBUM[2].uploadedMessage},
                      Playthrough{"three chocolates", "s3-playthrough.script", "delphira", S3_Main::IMAGE_RECT,
                                  S3_Main::THUMBNAIL_RECT, {384, 640}, albumrules::ALBUM[3].uploadedMessage}),
    testnames::ByName());

// Without a server, and with one that refuses everything: the indicator hides, nothing is
// recorded, and the child can leave every screen.
class UnreachableTest : public EndToEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnreachableTest, NothingIsRecordedAndEveryScreenCanBeLeft) {
  if (GetParam()) {
    serverGone();
  } else {
    for (const char* proc : {"getcommonid", "getcontest", "getsub", "getinfo", "getaward", "upload", "good", "report"})
      answer(proc, nettest::Reply(200, R"({"result":false,"proc":")" + std::string(proc) + R"(","text":"no"})"));
    answer("media", nettest::Reply(404, "no", "text/plain"));
  }
  testPicture = drawPicture(768, 904, 0xFFFFA040);
  launch();
  settle();
  EXPECT_EQ(Contest::commonId(), "");
  albumWithPicture(2);
  saveInto(0);
  ASSERT_TRUE(tapButton("thumbnail0"));
  ASSERT_TRUE(tapButton("btnUpload"));
  settle();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(netUploaded(0));
  ASSERT_TRUE(tapButton("btnClose"));
  ASSERT_TRUE(tapButton("btnHome"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  EXPECT_TRUE(shown("processing"));  // sub-game 2 waits for its list
  settle();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 0);
  ASSERT_TRUE(tapButton("btnPop"));
  settle();
  EXPECT_FALSE(shown("processing"));
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  ASSERT_TRUE(tapButton("btnAppHome"));
  ticks(2);
  EXPECT_EQ(AppMain::ins()->scene(), AppMain::SCENE_TITLE);
}

INSTANTIATE_TEST_SUITE_P(Servers, UnreachableTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "NoServer" : "RefusingServer"); });

}  // namespace
}  // namespace albumtest
