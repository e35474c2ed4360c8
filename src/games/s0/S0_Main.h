#pragma once
// The cupcake game's scene class (sub-game 0). The shell runs its scenes; the game of scene "main"
// is in S0_MainScene.cpp, its state in S0_Sub.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/CParticle.h"
#include "games/s0/S0_Art.h"
#include "games/shell/SubGameShell.h"
#include "runtime/bevel_filter.h"
#include "runtime/library.h"

class S0_Sub;

class S0_Main : public SubGame<subgame::S0> {
 public:
  // The art's counts and colours (S0_Art.h, written by the art scripts).
  static constexpr int CUP_NUM = s0art::CUP_NUM;
  static constexpr int DOUGH_NUM = s0art::DOUGH_NUM;
  static constexpr auto BRUSH_COLORS = s0art::BRUSH_COLORS;
  static constexpr double BRUSH_INTERVAL = 3;
  static constexpr double BRUSH_SIZE = 12;
  static constexpr double DECO_ROT = 135;
  // The soft bevel every finished stroke gets.
  static const std::shared_ptr<rt::BevelFilter>& BRUSH_FILTER();

  // The actions the game's clips call from their frame scripts.
  static void bindLibrary(rt::Library& library);

  explicit S0_Main(std::shared_ptr<rt::MovieClip> clip);
  ~S0_Main() override;

  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  // The finished cupcake, for the album.
  // The finished picture for the album; it outlives the visit that made it.
  rt::BitmapDataPtr saveImage() const override;
  void keepPicture(rt::BitmapDataPtr picture) { _saveImage = std::move(picture); }

  // The game state while the child is in "desc" and "main"; null otherwise.
  S0_Sub* sub() const { return _sub.get(); }
  // The scene's picture, the sub-game clip's child "main".
  std::shared_ptr<rt::MovieClip> mainClip() const;

 protected:
  void updateGame() override;
  bool gameButtonRelease(CButton& button) override;
  // Not while the decoration list is open.
  bool homeAllowed() override;

 private:
  bool releaseNext();
  bool releaseChoice(const std::string& id);
  void dropConfetti();

  std::unique_ptr<S0_Sub> _sub;
  rt::BitmapDataPtr _saveImage;
  CParticle _parPaper;
  std::vector<rt::BitmapDataPtr> _papers;
};
