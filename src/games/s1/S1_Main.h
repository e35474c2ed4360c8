#pragma once
// The cake game's scene class (sub-game 1). The shell runs its scenes; the game of scene "main" is
// in S1_MainScene.cpp, its state in S1_Sub.
#include <array>
#include <cstdint>
#include <memory>

#include "games/shell/SubGameShell.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

class S1_Sub;

class S1_Main : public SubGame<subgame::S1> {
 public:
  static constexpr int SELECT_NUM = 20;
  static constexpr int STEP_NUM = 3;
  static constexpr std::array<std::uint32_t, 20> CREAM_COLORS = {
      0xF5EEDD, 0xF9A7A7, 0xFFB565, 0xF6E08A, 0xAFD281, 0x93D7B8, 0x9FC3DE, 0x9FACDE, 0xC699E3, 0xE399CA,
      0x9D7257, 0xEE5E5E, 0xEE8B21, 0xF6CB24, 0x87BA43, 0x62C497, 0x6AABDB, 0x7A8FE4, 0xAA73CD, 0xDE6FB9};
  // Where decorations may stand, in the cake's coordinates.
  static constexpr rt::Rect DECO_RECT{174, 188, 420, 424};

  explicit S1_Main(std::shared_ptr<rt::MovieClip> clip);
  ~S1_Main() override;

  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  // The finished cake, for the album.
  rt::BitmapDataPtr saveImage() const override;

  // The game state, from the first how-to pages on; each visit of "desc" makes a new one.
  S1_Sub* sub() const { return _sub.get(); }
  // The scene's picture, the sub-game clip's child "main".
  std::shared_ptr<rt::MovieClip> mainClip() const;

 protected:
  void updateGame() override;
  bool gameButtonRelease(CButton& button) override;

 private:
  void updateBuilding();
  void updateDecorating();
  bool releaseNext();
  void fadeCrackersAtTheirEnd();

  std::unique_ptr<S1_Sub> _sub;
};
