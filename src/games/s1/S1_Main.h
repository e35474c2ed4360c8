#pragma once
// The cake game's scene class (sub-game 1). The shell runs its scenes; the game of scene "main" is
// in S1_MainScene.cpp, its state in S1_Sub.
#include <memory>

#include "games/s1/S1_Art.h"
#include "games/shell/SubGameShell.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

class S1_Sub;

class S1_Main : public SubGame<subgame::S1> {
 public:
  // The art's counts, colours and decorating area (S1_Art.h, written by the art scripts).
  static constexpr int SELECT_NUM = s1art::SELECT_NUM;
  static constexpr int STEP_NUM = s1art::TIER_NUM;
  static constexpr auto CREAM_COLORS = s1art::CREAM_COLORS;
  static constexpr rt::Rect DECO_RECT = s1art::DECO_RECT;

  explicit S1_Main(std::shared_ptr<rt::MovieClip> clip);
  ~S1_Main() override;

  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  // The finished cake for the album; it outlives the visit that made it.
  rt::BitmapDataPtr saveImage() const override;
  void keepPicture(rt::BitmapDataPtr picture) { _saveImage = std::move(picture); }

  // The game state, from the first how-to pages on; each visit of "desc" makes a new one.
  S1_Sub* sub() const { return _sub.get(); }
  // The scene's picture, the sub-game clip's child "main".
  std::shared_ptr<rt::MovieClip> mainClip() const;

 protected:
  void updateGame() override;
  bool gameButtonRelease(CButton& button) override;
  // The frame runs under the home dialog too, to see the crackers end; all else stands still.
  bool pausesWhileHome() const override { return false; }

 private:
  void updateBuilding();
  void updateDecorating();
  bool releaseNext();
  void fadeCrackersAtTheirEnd();

  std::unique_ptr<S1_Sub> _sub;
  rt::BitmapDataPtr _saveImage;
};
