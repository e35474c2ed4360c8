#pragma once
// The cupcake game's state for one visit: the chosen cup, dough and lap design, the decoration
// menu in use and the cupcake's decoration layer (a DecoLayer: items, pen strokes, undo, the
// flattened top). The scene class S0_Main drives it from its frame and its buttons; this class
// does what each step changes.
#include <memory>
#include <string>

#include "games/common/DecoLayer.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

class S0_Main;

class S0_Sub {
 public:
  // Decoration menus.
  static constexpr int MENU_NONE = -1;
  static constexpr int MENU_CREAM = 0;
  static constexpr int MENU_SPRINKLE = 1;
  static constexpr int MENU_DECO = 2;
  static constexpr int MENU_PEN = 3;
  // Where a new cream goes: the middle of the picture.
  static constexpr rt::Point CREAM_POS{270, 360};
  // The oven backdrop slides at this height, in this time.
  static constexpr double BAKE_BG_Y = -188;
  static constexpr double BAKE_BG_TIME = 500;

  // The scene this visit plays in and its top clip.
  S0_Main* const app;
  const std::shared_ptr<rt::MovieClip> top;

  explicit S0_Sub(S0_Main& scene);
  S0_Sub(const S0_Sub&) = delete;
  S0_Sub& operator=(const S0_Sub&) = delete;
  ~S0_Sub();

  void dispose();

  void changeCup(int n);
  void changeDough(int n);
  void changeLap(int n);
  void gotoDeco();
  // Opens menu n, or closes the menu with MENU_NONE; asking again for the open menu closes it.
  void changeDecoMenu(int n = MENU_NONE);
  // Takes item n of the open menu and closes the menu.
  void changeDeco(int n);

  // The steps the scene's buttons and frames take.
  void slideBakeBG(double x);
  void startBake();
  // A touch that began at this stage point within the guide, by the menu in use.
  void placeAt(rt::Point stagePoint);
  void endStroke();
  void undo();
  void redo();
  // Draws the decoration layer into saveImage and shows that in its place.
  void flatten();
  // Draws the whole cupcake into saveImage.
  void makePicture();

  // A touch is on a part when it lies inside the part's bounding box (stage coordinates).
  static bool within(const rt::DisplayObject* part, rt::Point stagePoint);
  // Decorations that stand upright whatever the rotation.
  static bool isUpright(int n);

  int cupId = 0;
  int doughId = 0;
  int lapId = 0;
  int decoId = -1;
  int decoMenuId = MENU_NONE;
  double velocity = 0;
  std::shared_ptr<rt::MovieClip> cream;

 private:
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const;
  void choose(const std::string& preview, const std::string& strip, const std::string& prefix, int n);
  void showMenuFrame(int frame);

  DecoLayer _layer;  // before the names below, which read it

 public:
  // The parts of the decoration layer under the game's names for them; the layer owns them.
  const std::shared_ptr<rt::Container>& container = _layer.container();
  const rt::BitmapDataPtr& canvas = _layer.canvas();
  const std::unique_ptr<PaintTool>& paint = _layer.pen();
  const std::unique_ptr<PaintCache>& cache = _layer.undoStore();
  const double& rot = _layer.turn();
};
