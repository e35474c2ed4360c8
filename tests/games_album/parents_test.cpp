// For the grown-ups, in the album's large view: the small gear opens its panel only past the
// parental gate; the picture is kept in the pictures folder as the album's own file, each time as
// a new file; a pictures folder that cannot take it tells the child and loses nothing; printing
// hands the album's file to the print command, tells when the command turns it down, or says
// there is no printer. With online sharing off,
// the gallery and the upload are not there at all, and turned on again they are back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "album_fixture.h"
#include "app/AppMain.h"
#include "case_name.h"
#include "file/KeptPictures.h"
#include "gate_probe.h"
#include "games/shell/Album.h"
#include "games/shell/AlbumRules.h"
#include "network/Settings.h"
#include "runtime/desktop.h"
#include "runtime/png.h"
#include "service/Contest.h"
#include "utils/Notice.h"

namespace albumtest {
namespace {

namespace fs = std::filesystem;

const SubGameTable* const TABLES[] = {&subgame::S0, &subgame::S1, &subgame::S2, &subgame::S3};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ParentsTest : public AlbumTest {
 protected:
  ParentsTest() { rt::setPrintBackend(printer); }
  ~ParentsTest() override { rt::setPrintBackend(std::make_shared<rt::RecordingPrinter>()); }

  gateprobe::Tap tapper() {
    return [this](double x, double y) { tap(x, y); };
  }
  // Sub-game k's album with testPicture saved in slot 0, in its large view.
  void largeView(int k) {
    const SubGameTable& t = *TABLES[k];
    testPicture = drawPicture(t.imageRect.width, t.imageRect.height, 0xFF5AA0E0 + std::uint32_t(k));
    launch();
    albumWithPicture(k);
    saveInto(0);
    ASSERT_TRUE(tapButton("thumbnail0"));
    ticks(12);
    ASSERT_EQ(state(), Album::STATE_DETAIL);
  }
  void openParents() {
    ASSERT_TRUE(tapButton("btnParents"));
    ASSERT_TRUE(gateprobe::answer(tapper()));
    ASSERT_EQ(state(), Album::STATE_PARENTS);
  }
  fs::path keptFolder() const { return rt::picturesDirectory() / KeptPictures::FOLDER; }
  fs::path keptFile(int k, const std::string& suffix = "") const {
    return keptFolder() / (std::string(albumrules::ALBUM[std::size_t(k)].keptName) + "-" +
                           KeptPictures::localDate(Contest::now()) + suffix + ".png");
  }

  std::shared_ptr<rt::RecordingPrinter> printer = std::make_shared<rt::RecordingPrinter>();
};

TEST_F(ParentsTest, ThePanelOpensOnlyForAGrownUpAndHoldsTheLargeView) {
  largeView(1);
  EXPECT_TRUE(shown("album.detail.btnParents"));
  EXPECT_FALSE(shown("album.detail.parents"));
  ASSERT_TRUE(tapButton("btnParents"));
  EXPECT_FALSE(shown("album.detail.parents")) << "not before the answer";
  ASSERT_TRUE(gateprobe::backOut(tapper()));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("album.detail.parents"));

  openParents();
  EXPECT_TRUE(shown("album.detail.parents"));
  EXPECT_TRUE(tapButton("btnHome"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM) << "home waits until the panel is closed";
  EXPECT_TRUE(tapButton("btnClose"));
  EXPECT_EQ(state(), Album::STATE_PARENTS) << "the large view stays under the panel";
  ASSERT_TRUE(tapButton("btnParentsClose"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("album.detail.parents"));
  EXPECT_FALSE(fs::exists(keptFolder())) << "nothing kept without asking";
}

class KeptTest : public ParentsTest, public ::testing::WithParamInterface<int> {};

// The kept file is the album's picture byte for byte, so pixel for pixel the picture the game
// made; a second keep the same day is a file of its own beside the first.
TEST_P(KeptTest, IsTheAlbumsPictureAndASecondOneReplacesNothing) {
  const int k = GetParam();
  largeView(k);
  openParents();
  ASSERT_TRUE(tapButton("btnKeep"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("album.detail.parents"));
  EXPECT_TRUE(shown("processing")) << "a write starts behind the indicator";
  EXPECT_FALSE(fs::exists(keptFile(k)));
  ticks();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(notice("album"), Notice::KEPT);
  const std::string album = bytesOf(albumFile(TABLES[k]->tableName, "images", 0));
  ASSERT_TRUE(fs::exists(keptFile(k)));
  EXPECT_EQ(bytesOf(keptFile(k)), album);
  auto kept = rt::decodePNGFile(keptFile(k));
  ASSERT_TRUE(kept) << kept.error();
  ASSERT_EQ(kept.value()->width(), testPicture->width());
  ASSERT_EQ(kept.value()->height(), testPicture->height());
  int differing = 0;
  for (int y = 0; y < testPicture->height(); ++y)
    for (int x = 0; x < testPicture->width(); ++x)
      differing += kept.value()->getPixel32(x, y) != testPicture->getPixel32(x, y);
  EXPECT_EQ(differing, 0);

  openParents();
  ASSERT_TRUE(tapButton("btnKeep"));
  ticks();
  ASSERT_TRUE(fs::exists(keptFile(k, "-2")));
  EXPECT_EQ(bytesOf(keptFile(k)), album) << "the first one is as it was";
  EXPECT_EQ(bytesOf(keptFile(k, "-2")), album);
}

INSTANTIATE_TEST_SUITE_P(SubGames, KeptTest, ::testing::Range(0, 4),
                         [](const auto& info) { return "SubGame" + std::to_string(info.param); });

// The pictures folder cannot take a file (its Fetelune folder is a file of the user's): the child
// is told, the album keeps its picture, the user's file stays, and a later try can succeed.
TEST_F(ParentsTest, APicturesFolderThatCannotTakeItTellsTheChildAndLosesNothing) {
  largeView(0);
  fs::create_directories(rt::picturesDirectory());
  std::ofstream(keptFolder()) << "the user's own file";
  const std::string album = bytesOf(albumFile("alvetta", "images", 0));
  const std::string thumbnail = bytesOf(albumFile("alvetta", "thumbnails", 0));
  openParents();
  ASSERT_TRUE(tapButton("btnKeep"));
  ticks();
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(notice("album"), Notice::NOT_SAVED);
  EXPECT_TRUE(sounding(Notice::SOUND));
  EXPECT_EQ(bytesOf(albumFile("alvetta", "images", 0)), album);
  EXPECT_EQ(bytesOf(albumFile("alvetta", "thumbnails", 0)), thumbnail);
  EXPECT_EQ(bytesOf(keptFolder()), "the user's own file");
  EXPECT_EQ(std::distance(fs::directory_iterator(rt::picturesDirectory()), fs::directory_iterator()), 1);

  fs::remove(keptFolder());
  openParents();
  ASSERT_TRUE(tapButton("btnKeep"));
  ticks();
  EXPECT_EQ(notice("album"), Notice::KEPT);
  EXPECT_EQ(bytesOf(keptFile(0)), album);
}

TEST_F(ParentsTest, PrintingHandsOverTheAlbumsFileOrSaysThereIsNoPrinter) {
  largeView(3);
  openParents();
  ASSERT_TRUE(part<rt::MovieClip>("album.detail.parents.card.btnPrint"));
  EXPECT_EQ(part<rt::MovieClip>("album.detail.parents.card.btnPrint")->currentFrame(), 1);
  ASSERT_TRUE(tapButton("btnPrint"));
  ASSERT_EQ(printer->printed().size(), 1u);
  EXPECT_EQ(fs::weakly_canonical(printer->printed()[0]), fs::weakly_canonical(albumFile("delphira", "images", 0)));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  EXPECT_EQ(notice("album"), Notice::PRINTING);

  // A print command that turns the picture down (no printer set up) is told too.
  struct Refusing : rt::PrintBackend {
    bool available() const override { return true; }
    std::future<int> print(const fs::path&) override {
      std::promise<int> refused;
      refused.set_value(1);
      return refused.get_future();
    }
  };
  rt::setPrintBackend(std::make_shared<Refusing>());
  openParents();
  ASSERT_TRUE(tapButton("btnPrint"));
  EXPECT_EQ(state(), Album::STATE_DETAIL);
  ticks();
  EXPECT_EQ(notice("album"), Notice::FAILED);
  EXPECT_TRUE(sounding(Notice::SOUND));

  auto none = std::make_shared<rt::RecordingPrinter>(false);
  rt::setPrintBackend(none);
  openParents();
  EXPECT_EQ(part<rt::MovieClip>("album.detail.parents.card.btnPrint")->currentFrame(), 2) << "it says there is none";
  ASSERT_TRUE(tapButton("btnPrint"));
  EXPECT_EQ(state(), Album::STATE_PARENTS);
  EXPECT_TRUE(none->printed().empty());
}

// Off, the album has no way to the gallery and the large view no upload, and the scripted server
// hears nothing; turned on, the contest bubble, the upload and the gallery are back: the picture
// reaches a real server and its gallery lists it.
TEST_F(ParentsTest, OfflineTheGalleryAndTheUploadAreNotThereUntilSharingIsOn) {
  answerContest("brisomel");
  Settings::setOnlineByDefault(false);
  largeView(1);
  EXPECT_FALSE(shown("album.detail.a_btnUpload"));
  EXPECT_TRUE(shown("album.detail.btnParents")) << "keeping a picture needs no network";
  ASSERT_TRUE(tapButton("btnClose"));
  ticks(12);
  EXPECT_FALSE(shown("album.a_btnSocial"));
  EXPECT_FALSE(tapButton("btnSocial"));
  ASSERT_TRUE(tapButton("btnHome"));
  ticks(2);
  settle();
  EXPECT_FALSE(shown("btnContest")) << "no contest bubble";
  EXPECT_EQ(server.requestCount(), 0u);

  // The switch is on the shops' option panel (its own test turns it); the game opens anew.
  ASSERT_TRUE(tapButton("btnAppHome"));
  ticks(2);
  startRealServer();
  createContest("brisomel");
  AppMain::ins()->sharing().set(true);
  openSubGame(1);
  settle();
  EXPECT_TRUE(shown("btnContest"));
  ASSERT_TRUE(tapButton("btnAlbum"));
  ticks();
  EXPECT_TRUE(shown("album.a_btnSocial"));
  ASSERT_TRUE(tapButton("thumbnail0"));
  ticks(12);
  ASSERT_TRUE(shown("album.detail.a_btnUpload"));
  ASSERT_TRUE(tapButton("btnUpload"));
  if (state() == Album::STATE_UPLOAD) {
    ASSERT_TRUE(tapButton("btnUploadNormal"));
  }
  EXPECT_EQ(state(), Album::STATE_UPLOADING);
  settle();
  auto page = serverPost({{"proc", "getinfo"}, {"app_id", "brisomel"}, {"sort", "new"}, {"page", "0"}, {"count", "30"}});
  EXPECT_EQ(page["data"].size(), 1u);

  // And the gallery lists it, its thumbnail loaded from the media host.
  if (state() == Album::STATE_UPLOADED) {
    ASSERT_TRUE(tapButton("btnClose"));
  }
  ASSERT_TRUE(tapButton("btnClose"));
  ticks(12);
  ASSERT_TRUE(tapButton("btnSocial"));
  settle();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 1);
}

}  // namespace
}  // namespace albumtest
