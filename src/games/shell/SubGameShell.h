#pragma once
// What the four sub-games share outside their games: the scene flow from "init" to "title", the
// sub-game's own title with its contest bubble, the how-to pages of "desc", the home dialog of
// "main", tap bursts, sounds, and pausing in the background. Each sub-game is this shell with its
// own table (SubGameTable.h); its game, album and gallery fill in the scenes "main", "album" and
// "social".
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "framework/CButton.h"
#include "framework/CParticle.h"
#include "framework/SubScene.h"
#include "games/shell/Album.h"
#include "games/shell/Gallery.h"
#include "games/shell/HomeDialog.h"
#include "games/shell/SubGameTable.h"
#include "service/Platebook.h"

class SubGameShell : public SubScene {
 public:
  static constexpr const char* SCENE_TITLE = "title";
  static constexpr const char* SCENE_DESC = "desc";
  static constexpr const char* SCENE_MAIN = "main";
  static constexpr const char* SCENE_ALBUM = "album";
  static constexpr const char* SCENE_SOCIAL = "social";
  static constexpr int ALBUM_NUM = subgameart::ALBUM_SLOTS;  // slots per album page
  static constexpr int ALBUM_PAGE = 5;  // album pages
  static constexpr rt::Rect CONTEST_RECT{84, 112, 600, 800};
  static constexpr int DESC_NUM = subgameart::HOW_TO_PAGES;  // how-to pages that snap
  static constexpr double DESC_WIDTH = 768;     // of one page
  static constexpr double SCROLL_SPEED = 0.2;   // of the way to the page, per frame
  static constexpr int HOME_SLOT = 1;  // the state slot of the home dialog
  static constexpr int STEP_SLOT = 2;  // the step within a game's phase, where a game has phases

  // The action of the sub-game clip's first frame: builds the scene class T on the clip, makes it
  // the running sub-game and starts it.
  template <class T>
  static void create(rt::MovieClip& clip) {
    auto scene = std::make_shared<T>(std::static_pointer_cast<rt::MovieClip>(clip.shared_from_this()));
    registerScene(scene);
    scene->start();
  }

  ~SubGameShell() override;

  const SubGameTable& table() const { return _table; }
  SoundManager& sound() { return *_sound; }
  Platebook& platebook() { return *_platebook; }
  int descIndex() const { return _descIndex; }

  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  void main() override;
  bool buttonRelease(CButton& button) override;
  void onDeactivate(rt::Event& event) override;
  void onActivate(rt::Event& event) override;

  // The contest bubble: the running contest's end date, the award list, or nothing.
  void UpdateContestButton();
  // The gallery client's events; every one of them ends the processing indicator.
  void hPlatebook(Platebook& client, const std::string& event, const rt::Value& data);
  // The processing indicator: up while an album write, an upload, a report or a removal runs.
  bool processing() const;
  void showProcessing(bool shown);
  // Frames the indicator waits before it offers its stop button: a hung server must not hold
  // the child, but a slow answer should get its chance.
  static constexpr int STOP_OFFERED_AFTER = 5 * 24;
  // The finished picture the game of "main" left for the album (its game state's saveImage).
  virtual rt::BitmapDataPtr saveImage() const { return nullptr; }
  HomeDialog& homeDialog() { return _home; }

 protected:
  SubGameShell(std::shared_ptr<rt::MovieClip> clip, const SubGameTable& table);

  // The seam with the game of scene "main": its per-frame update and its buttons (refused while
  // the home dialog asks), and its say over the dialog: whether btnHome may open it now, and
  // whether the game's update stops while it asks (as the table says, unless the game knows better).
  virtual void updateGame() {}
  virtual bool gameButtonRelease(CButton& /*button*/) { return false; }
  // The game's buttons that act while the dialog asks as well (after the dialog's own); true
  // when taken.
  virtual bool gameButtonUnderHomeDialog(CButton& /*button*/) { return false; }
  virtual bool homeAllowed() { return true; }
  virtual bool pausesWhileHome() const { return _table.gameWaitsForHomeDialog; }
  // Whether a touch under the open dialog, away from its buttons, is the game's as well (it is
  // the dialog's alone unless the game says so).
  virtual bool touchesUnderHomeDialog() const { return false; }

  void mouseDownFunction(rt::MouseEvent& event) override;
  // The sub-game clip's backdrop, for a kitchen that covers it from edge to edge: drawn under the
  // kitchen it would cost a good part of every frame.
  void showBackdrop(bool shown);

 private:
  static void registerScene(std::shared_ptr<SubScene> scene);
  void start();

  void updateTitle();
  void updateDesc();
  void scrollFreely(rt::DisplayObject& desc);
  void turnPages(rt::DisplayObject& desc);
  void emitTapBurst();
  // Counts the frames the indicator is up and shows its stop button once they are many.
  void offerStopWhenLong();
  // The sub-game clip's own button at path is in view under the stage point.
  bool onOwnButton(std::string_view path, double stageX, double stageY) const;
  // Runs a scene's update under the home dialog: the dialog's touch does not reach it.
  void belowHomeDialog(const std::function<void()>& update);

  bool releaseOnTitle(const std::string& id);
  bool releaseOnDesc(const std::string& id);
  bool releaseOnMain(CButton& button);
  bool releaseOnHome(const std::string& id);
  bool pagesTurn() const;

  const SubGameTable& _table;
  // Before the album, which writes a picture still waiting through it as it goes.
  std::unique_ptr<Platebook> _platebook;
  Album _album{*this, albumrules::ALBUM[std::size_t(_table.index)]};
  Gallery _gallery{*this, albumrules::GALLERY[std::size_t(_table.index)]};
  HomeDialog _home{*this};
  std::unique_ptr<SoundManager> _sound;
  std::vector<rt::BitmapDataPtr> _circles;
  CParticle _parTap;
  int _descIndex = 0;
  int _processingFrames = 0;
  double _descVel = 0;
  // The touch under way began on the home button or on the home dialog; it is the dialog's
  // until its release.
  bool _dialogTouch = false;
};

// A sub-game's scene class: the shell with the table T, and T's values as its constants.
template <const SubGameTable& T>
class SubGame : public SubGameShell {
 public:
  static constexpr const SubGameTable& TABLE = T;
  static constexpr const char* TABLE_NAME = T.tableName;
  static constexpr int SOCIAL_NUM = T.socialNum;
  static constexpr Size IMAGE_RECT = T.imageRect;
  static constexpr Size THUMBNAIL_RECT = T.thumbnailRect;

  explicit SubGame(std::shared_ptr<rt::MovieClip> clip) : SubGameShell(std::move(clip), T) {}
};
