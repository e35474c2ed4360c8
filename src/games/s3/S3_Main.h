#pragma once
// The moulded chocolate game's scene class (sub-game 3). The shell runs its scenes; scene "main"
// runs the game from S3_MainScene.cpp: its phase in slot 0 and its step in slot 2, the state of
// one visit in S3_Sub.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/CParticle.h"
#include "games/s3/S3_Art.h"
#include "games/shell/SubGameShell.h"
#include "runtime/bevel_filter.h"
#include "runtime/geom.h"

class S3_Sub;

class S3_Main : public SubGame<subgame::S3> {
 public:
  // The phases, slot 0; the steps are S3_Sub's, slot 2.
  static constexpr const char* PHASE_SHAPE = "shape";
  static constexpr const char* PHASE_MOLD = "mold";
  static constexpr const char* PHASE_COOL = "cool";
  static constexpr const char* PHASE_RELEASE = "release";
  static constexpr const char* PHASE_SELECT = "select";
  static constexpr const char* PHASE_DECO = "deco";
  static constexpr const char* PHASE_PLACE = "place";
  static constexpr int STEP_SLOT = 2;

  // Making the shapes, the mould and the chocolates.
  static constexpr rt::Rect CHOCOLATE_RECT{0, 0, 500, 500};
  static constexpr int CHOCOLATE_NUM = 3;
  static constexpr int SHAPE_NUM = s3art::SHAPE_NUM;
  static constexpr std::uint32_t SHAPE_COLOR = 0xFFFFA687;
  static constexpr std::uint32_t VOID_COLOR = 0xFFFFFFFF;
  static constexpr int SHAPE_LIMIT = 10000;
  static constexpr double MENU_SCROLL = 50;
  static constexpr auto COLORS = s3art::COLORS;
  static constexpr int FPS = 24;
  // The shading of a cavity (light from the bottom right) and of a released chocolate (from the
  // top left): inner bevels with knockout, drawn over their shape by overlay.
  static const std::shared_ptr<rt::BevelFilter>& MOLD_FILTER();
  static const std::shared_ptr<rt::BevelFilter>& CHOCO_FILTER();

  // Decorating and placing.
  static constexpr rt::Rect DECO_RECT{134, 120, 500, 500};
  static constexpr rt::Point DECO_SCALE{1, 1};
  static constexpr int DECO_NUM = 36;
  static constexpr rt::Point MOVE_OFFSET{0, -120};
  static constexpr std::array<double, 5> PEN_SIZE = {60, 40, 20, 10, 5};
  static constexpr int DEFAULT_PEN_SIZE = 3;
  static constexpr auto PEN_COLORS = s3art::COLORS;
  static constexpr double GUIDE_SIZE = 225;
  static constexpr double MIN_SCALE = 0.3;
  static const std::shared_ptr<rt::BevelFilter>& PAINT_FILTER();

  explicit S3_Main(std::shared_ptr<rt::MovieClip> clip);
  ~S3_Main() override;

  void main() override;
  void onSceneChanged(const std::string& newScene, const std::string& previousScene) override;
  void onSceneEnd(const std::string& scene, const std::string& nextScene) override;
  // The finished picture, for the album.
  rt::BitmapDataPtr saveImage() const override { return _saveImage; }
  // The visit keeps its finished picture here: it outlives the visit, for the album.
  void keepPicture(rt::BitmapDataPtr picture) { _saveImage = std::move(picture); }

  // The state of the visit to scene "main"; null outside it.
  S3_Sub* sub() const { return _sub.get(); }
  // The scene's picture, the sub-game clip's child "main".
  std::shared_ptr<rt::MovieClip> mainClip() const;
  // The snow of the cooling, and the flakes it shows.
  CParticle& snow() { return _parSnow; }
  const std::vector<rt::BitmapDataPtr>& snowImages() const { return _snowImages; }

 protected:
  void updateGame() override;
  bool gameButtonRelease(CButton& button) override;

 private:
  void showBackdrop(bool shown);

  std::unique_ptr<S3_Sub> _sub;
  CParticle _parSnow;
  std::vector<rt::BitmapDataPtr> _snowImages;
  rt::BitmapDataPtr _saveImage;
};
