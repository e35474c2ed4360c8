#pragma once
// The app from the committed clip library, on the virtual clock, its storage in a fresh folder and
// its server a scripted one on loopback (or any server a test points it at). The games of scene
// "main" are not the album's: each sub-game here hands the album a picture the test drew, through
// the same seam a finished game uses (saveImage).
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/CButton.h"
#include "games/shell/SubGameShell.h"
#include "runtime/bitmap_data.h"
#include "runtime/library.h"
#include "runtime/movie_clip.h"
#include "runtime/player.h"
#include "server_process.h"
#include "service_fixture.h"
#include "silent_port.h"

namespace albumtest {

// A picture of the sub-game's size: a sweet-coloured disc on transparent ground, so that a
// thumbnail made from it can be told from the dummy image.
rt::BitmapDataPtr drawPicture(int width, int height, std::uint32_t argb);

// The picture the sub-games' games have made, waiting in saveImage.
inline rt::BitmapDataPtr testPicture;

class AlbumTest : public nettest::ServiceTest {
 protected:
  AlbumTest();
  ~AlbumTest() override;

  // A launch of the app up to its title, on the storage of this test (so a second launch finds
  // what the first one kept), its first-run guide closed in an earlier run. With pictureGames,
  // the sub-games hand the album testPicture.
  void launch(bool pictureGames = true);
  // The app made and put on the stage, before its first frame.
  void start(bool pictureGames);
  // Delivers the answers still out to the app, then closes it.
  void quit();
  // Closes the app as a host does between two frames: nothing due runs before it goes.
  void closeNow();

  void ticks(int n = 1);
  // Pressed and lifted one frame apart, then a frame to see it.
  void tap(double x, double y);
  // Taps the centre of the registered button with that id that is in view, on the sub-game clip;
  // false when there is none.
  bool tapButton(const std::string& id);
  // Lets the answers through and runs frames until they have arrived and been handled.
  void settle();
  // Lets the scripted server's answers out until pred holds, then holds them again; answers held
  // by name (heldUntil) still wait for their release.
  bool answersUntil(const std::function<bool()>& pred);

  // Opens sub-game k from the title, up to its own title scene.
  SubGameShell& openSubGame(int k);
  SubGameShell& game();
  // The album entered from "main", where testPicture waits to be saved.
  void albumWithPicture(int k);
  // The running sub-game's album entered again from "main", with testPicture as it is now.
  void albumAgainFromMain();
  // The album entered from the sub-game's title.
  void albumFromTitle(int k);

  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) {
    return game().top()->childAt<T>(path);
  }
  // The sub-game's state (slot 0).
  std::string state() { return game().getState(); }
  // From "save" (or sub-game 0's tip): saves into the slot of the page shown, answers the
  // overwrite question and lets the "saved" state end, so that the album is back in "none".
  void saveInto(int position);
  // Saves testPicture into the slot of the page shown and marks it uploaded, then comes back from
  // "main" with a picture of argb waiting: saving it there replaces a kept, uploaded picture.
  void keepUploadedThenMake(int position, std::uint32_t argb);
  // The slot's "uploaded" flag as the sub-game's net record on disk holds it.
  bool uploadedFlag(const SubGameTable& t, int slot);
  bool shown(const std::string& path);
  // The kind of the sign that screen ("album", "social") tells the child, or "".
  std::string notice(const std::string& screen);
  // The sub-game's effect of that id is playing.
  bool sounding(const std::string& id);
  // A screenshot of the stage, under the build folder's screens/album.
  void shot(const std::string& name);
  std::string text(const std::string& path);
  // The stored files of the sub-game's album store, under the storage root.
  std::filesystem::path albumFile(const std::string& table, const std::string& store, int slot) const;

  // Scripted answers for the contest client: a common id, and a contest running for table (none
  // when empty).
  void answerContest(const std::string& table);

  // A real fetelune-server on a free loopback port takes the scripted one's place.
  void startRealServer(const std::vector<std::string>& options = {});
  void stopRealServer();
  // The real server stops, if there is one, and its port (else a free one) answers nothing: the
  // app's requests wait there and fail where the test settles.
  void serverGone();
  // Runs the server's admin command; its standard output.
  std::string admin(const std::vector<std::string>& args);
  // Posts a form to the real server's handler, with none of the app's requests out; its JSON answer.
  nlohmann::json serverPost(const httplib::Params& form);
  // A contest of table running from 2020 to 2099; its id.
  std::string createContest(const std::string& table);

  std::unique_ptr<rt::Library> library;
  std::unique_ptr<rt::Player> player;

 private:
  void letAnswersThrough(bool through) override;

  std::shared_ptr<rt::MovieClip> root_;
  std::unique_ptr<gallery::testkit::TempDir> serverData_;
  std::unique_ptr<gallery::testkit::ServerProcess> server_;
  std::unique_ptr<SilentPort> silent_;
};

}  // namespace albumtest
