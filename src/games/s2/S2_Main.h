#pragma once
// The puff tower game's scene class (sub-game 2). The shell runs its scenes; in scene "main" it
// hands every frame and button to the game state S2_Sub, which lives as long as the scene class.
#include <memory>

#include "games/shell/SubGameShell.h"
#include "runtime/movie_clip.h"

class S2_Sub;

class S2_Main : public SubGame<subgame::S2> {
 public:
  explicit S2_Main(std::shared_ptr<rt::MovieClip> clip);
  ~S2_Main() override;

  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  // The finished puff tower, for the album.
  rt::BitmapDataPtr saveImage() const override;

  S2_Sub& sub() const { return *_sub; }
  // The scene's picture, the sub-game clip's child "main".
  std::shared_ptr<rt::MovieClip> mainClip() const;

 protected:
  void updateGame() override;
  bool gameButtonRelease(CButton& button) override;
  // "btnSave" of the finish, served while the home dialog asks too.
  bool gameButtonUnderHomeDialog(CButton& button) override;
  // The game goes on under the dialog: a touch beside its buttons still stirs, squeezes and fills.
  bool touchesUnderHomeDialog() const override { return true; }

 private:
  // Draws the finished picture into the game state's saveImage.
  void makePicture();

  std::unique_ptr<S2_Sub> _sub;
};
