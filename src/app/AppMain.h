#pragma once
// The application: the one frame object of the root clip. It starts the shared services, runs the
// title screen (a carousel of four sweets shops, a tap on the one in focus opens its sub-game),
// the option panel in which the user sets the name shown in the gallery and a parent turns online
// sharing on or off, the first-run guide and the contest badge, and closes a sub-game when the
// child goes home.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/OnlineSharing.h"
#include "core/SaveData.h"
#include "core/SoundManager.h"
#include "framework/CAppBase.h"
#include "framework/CParticle.h"
#include "framework/SubScene.h"
#include "utils/Notice.h"

// The one error the app raises: an operation that is not allowed, such as constructing the
// application other than through AppMain::create.
class IllegalOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class AppMain : public CAppBase {
 public:
  static constexpr int FPS = 24;
  static constexpr const char* APP_ID = "fetelune";
  static constexpr const char* SCENE_TITLE = "title";
  static constexpr const char* SCENE_MAIN = "main";
  static constexpr int SUB_NUM = 4;
  // In sub-game order: cupcake, cake decorating, puff tower, moulded chocolate.
  static inline const std::vector<std::string> SUB_IDS = {"alvetta", "brisomel", "corvanti", "delphira"};
  static constexpr double IMAGE_CENTER = 384;    // strip x with shop 0 in focus
  static constexpr double IMAGE_INTERVAL = 600;  // between two shops on the strip
  static constexpr const char* CONSTRUCTOR_ERROR =
      "コンストラクタの直接呼び出しは禁止されています。createメソッドを使用してください。";

  // The only way to make the application; later calls return the one already made.
  static AppMain* create(std::shared_ptr<rt::MovieClip> root);
  static AppMain* ins();
  // Ends the run's application (and the sub-game it runs), so that a new one can be created.
  static void destroy();

  // Throws IllegalOperationError unless called by create.
  explicit AppMain(std::shared_ptr<rt::MovieClip> root);
  ~AppMain() override;

  // Called by the running sub-game's exit: disposes of it and returns to the title.
  void CloseSubScene() override;

  void main() override;
  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  bool buttonRelease(CButton& button) override;
  void onDeactivate(rt::Event& event) override;
  void onActivate(rt::Event& event) override;

  SaveData& save() { return _save; }
  OnlineSharing& sharing() { return *_sharing; }
  SoundManager& sound() { return *_sound; }

 private:
  void emitTapParticles();
  void updateCarousel(rt::DisplayObject& strip);
  void followCarousel(rt::DisplayObject& strip);
  // Shops shrink with their distance from the focus position (by a cosine; 1000 px away to 0.3).
  void UpdateShopButtons();
  static void UpdateShopButton(double offset, rt::DisplayObject& shop);
  void updateOption();
  // The server's word on a name sent from the option panel.
  void nameAnswered();
  void updateContestBadge();
  // The option panel's switch shows the parents' choice.
  void showSharing();
  // A grown-up answered the gate: the app goes online or off, and the title follows.
  void switchSharing();
  void removeSubGameClip();
  bool releaseOnTitle(const std::string& id);

  static inline bool _internally = false;
  static inline std::unique_ptr<AppMain> _owned;

  SaveData _save;
  std::unique_ptr<OnlineSharing> _sharing;
  std::vector<rt::BitmapDataPtr> _poCircle;
  CParticle _parTap;
  std::unique_ptr<SoundManager> _sound;
  Notice _notice;  // tells of a name that was not taken
  // A closed sub-game lives on until the next frame: it is closed from inside its own handler.
  std::shared_ptr<SubScene> _closing;
  // Answers of the parental gate that come after the application has gone find nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
