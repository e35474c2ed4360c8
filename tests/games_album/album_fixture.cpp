/*
 * Runs the whole app in-process for the album tests, from loading its library to tapping through a
 * sub-game into the album and saving pictures there. Launching builds library, player and root
 * clip in that order, and quitting first delivers pending answers, then takes them down. Server
 * answers are held from the start and let through at chosen points, so they arrive at a known
 * frame. Behind the app stands a scripted server, a real server process or a silent port, and
 * holding and releasing applies to whichever is in use.
 */
#include "album_fixture.h"

#include <csignal>

#include "app/AppLibrary.h"
#include "app/AppMain.h"
#include "core/SaveData.h"
#include "host/screenshot.h"
#include "network/Settings.h"
#include "runtime/http.h"
#include "notice_probe.h"

namespace albumtest {
namespace {

// A sub-game whose game of "main" has made testPicture.
template <const SubGameTable& T>
class PictureGame : public SubGame<T> {
 public:
  using SubGame<T>::SubGame;
  // Read anew at each call, so a test can change the picture between two visits to the album.
  rt::BitmapDataPtr saveImage() const override { return testPicture; }
};

}  // namespace

// Draws a filled disc in the middle, its radius a third of the shorter side: 300 by 200 gives a
// radius of 66 around (150, 100). The remaining pixels keep the new bitmap's initial value.
rt::BitmapDataPtr drawPicture(int width, int height, std::uint32_t argb) {
  auto picture = std::make_shared<rt::BitmapData>(width, height);
  const int r = std::min(width, height) / 3;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) picture->setPixel32(width / 2 + x, height / 2 + y, argb);
  return picture;
}

AlbumTest::AlbumTest() {
  holdAnswers();
  // By default there is no contest and the gallery list is empty; a test scripts other answers
  // over these.
  answerContest("");
  answerOk("getinfo", R"("data":[],"page":0,"numPage":1)");
}

AlbumTest::~AlbumTest() {
  // The app goes first, since quitting delivers its pending answers and needs the server for that.
  // The picture is cleared because the sub-games read it without the fixture, so it would last
  // into the next test.
  quit();
  stopRealServer();
  testPicture = nullptr;
}

void AlbumTest::launch(bool pictureGames) {
  // The old app has to be gone before its save file is written, and the file has to be written
  // before the new app starts.
  quit();
  SaveData guide(SaveData::DIR_LIBRARY, "fetelune.sav");
  guide.data()["optionGuide"] = true;  // the first-run guide was closed in an earlier run
  guide.write();
  start(pictureGames);
  ticks(3);
  // A failed ASSERT leaves this function but not the calling test, which goes on unless it checks
  // for a fatal failure. The same holds for the other helpers here that assert.
  ASSERT_NE(AppMain::ins(), nullptr);
  ASSERT_EQ(AppMain::ins()->scene(), AppMain::SCENE_TITLE);
}

void AlbumTest::start(bool pictureGames) {
  quit();
  library = std::make_unique<rt::Library>();
  bindAppLibrary(*library);
  if (pictureGames) {
    // Registered after the app's own bindings and before loading and validation, so the library is
    // checked with the picture games in place.
    library->registerAction("S0_Main.create", &SubGameShell::create<PictureGame<subgame::S0>>);
    library->registerAction("S1_Main.create", &SubGameShell::create<PictureGame<subgame::S1>>);
    library->registerAction("S2_Main.create", &SubGameShell::create<PictureGame<subgame::S2>>);
    library->registerAction("S3_Main.create", &SubGameShell::create<PictureGame<subgame::S3>>);
  }
  bool ok = library->loadDirectory(FETELUNE_SOURCE_DIR "/assets") && library->validate();
  ASSERT_TRUE(ok) << ::testing::PrintToString(library->errors());
  // The library is made current before the player and the root clip are created; the fixture keeps
  // ownership.
  rt::Library::setCurrent(library.get());
  player = std::make_unique<rt::Player>(rt::Player::Options{});
  root_ = library->createAs<rt::MovieClip>(APP_ROOT_SYMBOL);
  ASSERT_TRUE(root_);
  player->stage().addChild(root_);
}

void AlbumTest::quit() {
  if (!player) return;
  deliverAnswers();  // to the app that asked
  closeNow();
}

// Ends the app without delivering its pending answers, as if it were closed in the middle of a
// request. The current library pointer is cleared before the library is freed, so it does not
// dangle. With no player there is nothing to do.
void AlbumTest::closeNow() {
  if (!player) return;
  AppMain::destroy();
  root_ = nullptr;
  player.reset();
  rt::Library::setCurrent(nullptr);
  library.reset();
}

void AlbumTest::ticks(int n) {
  for (int i = 0; i < n; ++i) player->tick();
}

void AlbumTest::tap(double x, double y) {
  // A frame follows the press and another the release, so the app sees both states of the pointer.
  player->stage().pointerPress(x, y);
  ticks();
  player->stage().pointerRelease(x, y);
  ticks();
}

bool AlbumTest::tapButton(const std::string& id) {
  for (CButton* b : CButton::list()) {
    // The list holds buttons of other screens too, so a match must also be in view and inside the
    // running game's top clip.
    if (b->id() != id || !CButton::isView(b) || !game().top()->contains(b)) continue;
    rt::Rect r = b->getBounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    // Returns right after the tap, as the tap may change the list this loop walks. True means the
    // button was found and tapped, not that it reacted.
    return true;
  }
  return false;
}

bool AlbumTest::answersUntil(const std::function<bool()>& pred) {
  server.holdAnswers(false);
  // False means the condition was not met before the pump gave up. Answers are held again in
  // either case.
  bool held = nettest::pumpUntil(pred);
  server.holdAnswers(true);
  return held;
}

void AlbumTest::settle() {
  // An answer can lead to a new request in the next frame, so three rounds settle a chain of up to
  // three requests.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(deliverAnswers());
    ticks();
  }
}

SubGameShell& AlbumTest::openSubGame(int k) {
  // Scrolls the shop so that button k is in the centre, two intervals to the left for k = 2, and
  // sets the chosen id to match. The tap in the middle of the screen then opens that sub-game.
  root_->childAt<rt::DisplayObject>("shopButtons")->setX(AppMain::IMAGE_CENTER - AppMain::IMAGE_INTERVAL * k);
  AppMain::ins()->sub().subId = k;
  tap(384, 600);
  ticks(2);
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE) << "sub-game " << k;
  return game();
}

SubGameShell& AlbumTest::game() {
  auto* shell = dynamic_cast<SubGameShell*>(AppMain::ins()->sub().scene.get());
  // Throws because it returns a reference and has none to give, whether the scene is empty or of
  // another kind.
  if (!shell) throw std::runtime_error("no sub-game is running");
  return *shell;
}

void AlbumTest::albumWithPicture(int k) {
  openSubGame(k);
  albumAgainFromMain();
}

void AlbumTest::albumAgainFromMain() {
  // Going through main is what brings a new picture to the album; albumFromTitle enters without
  // one. Main gets a frame of its own before the album is asked for.
  game().changeScene(SubGameShell::SCENE_MAIN);
  ticks();
  game().changeScene(SubGameShell::SCENE_ALBUM);
  ticks();
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
}

void AlbumTest::albumFromTitle(int k) {
  openSubGame(k);
  ASSERT_TRUE(tapButton("btnAlbum"));
  ticks();
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
}

// Needs the album open with a picture to save. The states passed are desc, save, over, saved and
// none, where desc, over and saved may be absent; over is the question asked before a taken slot
// is replaced.
void AlbumTest::saveInto(int position) {
  if (state() == "desc") tap(384, 1000);  // the first release only takes the tip away
  ASSERT_EQ(state(), "save");
  ASSERT_TRUE(tapButton("thumbnail" + std::to_string(position)));
  if (state() == "over") {
    ASSERT_TRUE(tapButton("btnYes"));
  }
  ticks();
  if (state() == "saved") tap(384, 1000);
  ASSERT_EQ(state(), "none");
}

void AlbumTest::keepUploadedThenMake(int position, std::uint32_t argb) {
  saveInto(position);
  // Marks the slot as uploaded in the save data directly, with no upload made. The new picture is
  // set after the first save, so the slot keeps the old one and the album opens with another to
  // save.
  game().platebook().save().data()["uploaded"][std::size_t(position)] = true;
  ASSERT_TRUE(game().platebook().save().write());
  const Size size = game().table().imageRect;
  testPicture = drawPicture(size.width, size.height, argb);
  albumAgainFromMain();
}

bool AlbumTest::uploadedFlag(const SubGameTable& t, int slot) {
  // Reads the file afresh instead of the running game's data, so a flag that was set but not
  // written does not count. A missing entry reads as false.
  SaveData net(SaveData::DIR_LIBRARY, std::string(t.tableName) + "_net.dat");
  net.read();
  return net.data().at("uploaded").at(std::size_t(slot)).asBool(false);
}

bool AlbumTest::shown(const std::string& path) {
  auto p = part(path);
  // A path that names nothing also gives false, so a mistyped path looks the same as a hidden
  // part.
  return p && CButton::isView(p.get());
}

std::string AlbumTest::notice(const std::string& screen) {
  auto clip = part<rt::Container>(screen);
  // A missing screen gives a text of its own, so a failed comparison tells it apart from a screen
  // with no notice.
  return clip ? noticeprobe::shownOn(*clip) : "(no " + screen + ")";
}

bool AlbumTest::sounding(const std::string& id) {
  auto se = game().sound().Get(id);
  return se && se->isPlaying();
}

std::string AlbumTest::text(const std::string& path) {
  auto field = part<rt::TextField>(path);
  return field ? field->text() : "(no " + path + ")";
}

void AlbumTest::shot(const std::string& name) {
  const std::filesystem::path dir = FETELUNE_BINARY_DIR "/screens/album";
  auto written = host::writeScreenshot(player->stage(), dir / name);
  EXPECT_TRUE(written) << written.error();
}

std::filesystem::path AlbumTest::albumFile(const std::string& table, const std::string& store, int slot) const {
  // Table "a", store "b" and slot 2 give library/a_b/2.png under the test's root.
  return root / "library" / (table + "_" + store) / (std::to_string(slot) + ".png");
}

void AlbumTest::answerContest(const std::string& table) {
  answerOk("getcommonid", R"("common_id":"c-test")");
  answerOk("getuserinfo", R"("data":{"user_name":""})");
  if (table.empty()) {
    answerOk("getcontest", R"("exists":false)");
    answerOk("getsub", R"("contest_list":[])");
    return;
  }
  // Both answers carry the id 9 and must agree on it. The wide span of dates keeps the contest
  // open whatever the clock says.
  answerOk("getcontest", R"("exists":true,"data":{"id":9,"table_name":")" + table +
                             R"(","title":"Spring","url":"","start_time":"2020-01-01 00:00:00",)"
                             R"("end_time":"2099-12-31 23:59:59"})");
  answerOk("getsub", R"("contest_list":[{"id":9}])");
}

void AlbumTest::startRealServer(const std::vector<std::string>& options) {
  // The data directory is made once per test, so a server started again finds what the former one
  // stored.
  if (!serverData_) serverData_ = std::make_unique<gallery::testkit::TempDir>("fetelune-album");
  std::vector<std::string> all = {"--list-cache-ms", "0"};
  all.insert(all.end(), options.begin(), options.end());
  server_ = std::make_unique<gallery::testkit::ServerProcess>(serverData_->path(), "", all);
  // A server started while answers are held begins suspended, in step with the hold already in
  // force.
  if (holdingAnswers()) server_->suspend();
  ASSERT_TRUE(Settings::setServer("http://127.0.0.1:" + std::to_string(server_->port())));
}

void AlbumTest::stopRealServer() {
  // SIGKILL ends a suspended process as well; a signal it could handle would wait until the
  // process is resumed.
  if (server_) server_->kill(SIGKILL);
  server_.reset();
}

void AlbumTest::serverGone() {
  // The port is read before the server is dropped and reused after it is stopped, so the app's
  // address now leads to a port that does not answer. While answers are held it accepts
  // connections in silence; otherwise it is closed and they fail.
  const int port = server_ ? server_->port() : 0;
  stopRealServer();
  silent_ = std::make_unique<SilentPort>(port);
  ASSERT_TRUE(Settings::setServer("http://127.0.0.1:" + std::to_string(silent_->port())));
  if (!holdingAnswers()) silent_->close();
}

std::string AlbumTest::admin(const std::vector<std::string>& args) {
  std::string out;
  // Works on the real server's data directory, so startRealServer must have run before. The output
  // is returned even when the command fails.
  EXPECT_EQ(gallery::testkit::runAdmin(serverData_->path(), "", args, &out), 0) << ::testing::PrintToString(args);
  return out;
}

void AlbumTest::letAnswersThrough(bool through) {
  ServiceTest::letAnswersThrough(through);
  if (server_ && through) server_->resume();
  if (server_ && !through) server_->suspend();
  if (silent_ && through) silent_->close();
  // Closing the silent port lets waiting requests fail, which is the answer of a server that is
  // gone. To hold again it must get the same port back, and another process may have taken it.
  if (silent_ && !through) {
    EXPECT_TRUE(silent_->listen()) << "port " << silent_->port() << " taken meanwhile";
  }
}

nlohmann::json AlbumTest::serverPost(const httplib::Params& form) {
  // The server goes on for this post; an answer of the app's it gave meanwhile would reach the
  // app at a frame of the wall clock's choosing.
  EXPECT_EQ(rt::Http::shared().inFlight(), 0) << "a request of the app is out";
  letAnswersThrough(true);
  httplib::Client client("127.0.0.1", server_->port());
  // cpp-httplib gives up after 5 s of silence by default; a loaded machine can take that long
  // to schedule the resumed server.
  client.set_read_timeout(std::chrono::seconds(60));
  client.set_write_timeout(std::chrono::seconds(60));
  auto answer = client.Post("/sp/app/platebook/PlatebookHandler.php", form);
  // holdingAnswers tells what the test asked for, which the passage opened above leaves as it was.
  // The hold is restored before the answer is checked, so the early return does not leave the
  // server running.
  if (holdingAnswers()) letAnswersThrough(false);
  if (!answer) {
    ADD_FAILURE() << "no answer from the server";
    return nlohmann::json::object();
  }
  // Parsing without exceptions turns a malformed body into a discarded value, which the caller can
  // test for.
  return nlohmann::json::parse(answer->body, nullptr, false);
}

std::string AlbumTest::createContest(const std::string& table) {
  std::string out = admin({"contest-create", table, "Spring", "2020-01-01 00:00:00", "2099-12-31 23:59:59"});
  // The id is the first word of the tool's output: "12 Spring" gives "12". With no space or
  // newline the whole text is returned.
  return out.substr(0, out.find_first_of("\n "));
}

}  // namespace albumtest
