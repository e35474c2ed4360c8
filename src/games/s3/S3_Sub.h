#pragma once
// The moulded chocolate game's state for one visit to scene "main": the three shapes drawn or
// chosen, the mould's cavities, the poured chocolates and what decorating and placing them needs.
// S3_Main runs the phase of slot 0 through the update and the buttons of that phase here; each
// phase keeps its step in slot 2.
//
// The phases live in files of their own: the shapes in S3_Shape.cpp, the mould, the cooling and
// the release in S3_Mold.cpp, the choice in S3_Select.cpp, decorating in S3_Deco.cpp and placing
// in S3_Place.cpp.
#include <memory>
#include <string>
#include <vector>

#include "framework/ClipPart.h"
#include "games/common/DecoLayer.h"
#include "games/s3/S3_Main.h"
#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/filter.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"
#include "tools/PaintCache.h"
#include "tools/PaintTool.h"
#include "utils/ScrollStrip.h"

class S3_Sub {
 public:
  // Steps of slot 2, as the phases name them.
  static constexpr const char* STEP_NONE = "none";
  static constexpr const char* STEP_MENU = "menu";
  static constexpr const char* STEP_DRAW = "draw";
  static constexpr const char* STEP_CHECK = "check";
  static constexpr const char* STEP_ERROR = "error";
  static constexpr const char* STEP_REVERSE = "reverse";
  static constexpr const char* STEP_RELEASE = "release";

  // The scene this visit plays in and its top clip.
  S3_Main* const app;
  const std::shared_ptr<rt::MovieClip> top;

  int step = 0;
  int chocoId = 0;
  int colorId = 0;
  int sizeId = 0;
  int targetId = -1;
  double rotOffset = 0;
  rt::Point startPos;
  rt::Point startScale{1, 1};
  std::vector<std::shared_ptr<rt::Bitmap>> shapes;
  std::vector<std::shared_ptr<rt::Bitmap>> molds;
  std::vector<std::shared_ptr<rt::MovieClip>> chocos;
  std::vector<rt::BitmapDataPtr> bases;
  std::vector<rt::BitmapDataPtr> shadows;
  std::unique_ptr<PaintTool> paint;
  // The chosen chocolate's decoration: its pen (on the chocolate's base, shading strokes as it
  // is shaded), its undo store and the canvas of the stroke being drawn, for one visit of "deco".
  DecoLayer layer{decoSetup()};
  double velocity = 0;
  double velocity2 = 0;
  rt::DisplayObjectPtr target;
  std::shared_ptr<rt::Container> deco;
  std::shared_ptr<rt::MovieClip> guide;
  // Frames the cold has run: those under the home dialog do not count.
  int coolFrames = 0;

  // A new visit: three empty shapes shown in their thumbnails, shape 0 in the shape screen and
  // the pen on it; phase "shape", step "none".
  explicit S3_Sub(S3_Main& scene);
  S3_Sub(const S3_Sub&) = delete;
  S3_Sub& operator=(const S3_Sub&) = delete;

  // Slot 2: the step within the phase.
  std::string state() const;
  int stateFrame() const;
  void changeState(const std::string& name, bool immediate = false);
  bool stateIs(const std::string& name) const;
  // The shape being made, shapes[step].
  const std::shared_ptr<rt::Bitmap>& stepShape() const { return shapes[std::size_t(step)]; }
  void setStepShape(std::shared_ptr<rt::Bitmap> shape) { shapes[std::size_t(step)] = std::move(shape); }
  const std::shared_ptr<rt::MovieClip>& currentChoco() const { return chocos[std::size_t(chocoId)]; }
  // Shape n's pixels.
  const rt::BitmapDataPtr& shapeMask(int n) const { return shapes[std::size_t(n)]->bitmapData(); }

  // ---- the shapes (S3_Shape.cpp) ----
  void updateShape();
  bool releaseShape(const std::string& id);
  // The finger lifted: the outline closed back to its start and filled; too small, the error
  // bubble, else the check bubble.
  void closeOutline();
  // Fills the inside of the outline drawn on shape, the outline included, in SHAPE_COLOR; the
  // outside stays clear. Returns the area, in pixels.
  static int fillOutline(rt::BitmapData& shape);
  // The current shape into the check bubble, which opens.
  void askAboutShape();
  // The current shape back in the shape screen.
  void showStepShape();
  // A bubble goes away; step "none".
  void hideBubble(const std::string& path);

  // ---- the mould, the cooling and the release (S3_Mold.cpp) ----
  // The cavities made from the three shapes and shaded; the colour strip up.
  void gotoMold();
  void updateMold();
  bool releaseMold(const std::string& id);
  // Cavity n filled in the chosen colour by a new pour; btnNext once all three are poured.
  void pour(int n);
  void gotoCool();
  void updateCool();
  void gotoRelease();
  void updateRelease();
  // The chocolates, coloured and shaded, in the main clip's choco0 to choco2.
  void showChocos();
  // The shading filter makes of picture, drawn back onto it by overlay; returns the shading alone.
  static rt::BitmapDataPtr shade(rt::BitmapData& picture, const rt::BitmapFilter& filter);
  // The path of cavity n's container in the main clip.
  static std::string cavitySlot(int n);

  // ---- choosing, decorating and placing (S3_Select.cpp, S3_Deco.cpp, S3_Place.cpp) ----
  static constexpr const char* STEP_PAINT = "paint";
  static constexpr const char* STEP_DECO_MENU = "decoMenu";
  static constexpr const char* STEP_PEN_MENU = "penMenu";
  static constexpr const char* STEP_FIRST_MOVE = "firstMove";
  static constexpr const char* STEP_MOVE = "move";
  static constexpr const char* STEP_ROT = "rot";
  // The pen of decorating: the game's colours and sizes, strokes shaded by PAINT_FILTER.
  static DecoLayer::Setup decoSetup();
  void updateSelect();
  bool releaseSelect(const std::string& id);
  void gotoDeco(int n);
  void updateDeco();
  bool releaseDeco(const std::string& id);
  void finishDeco();
  void startPaint();
  void finishPaint();
  void setPen(int k = -1);
  void setPenSize(int k);
  void setPenMenuButton(int n);
  void switchPenMenuButton();
  bool isPenSizeMenu() const;
  bool searchTarget();
  // A touch begins while nothing is under way: on the guide, a strip, the chocolate or an item.
  void touchDeco(rt::Point at);
  // The size strip, if it shows, gives way to the colours.
  void bringColoursBack();
  // Item targetId out of the strip at the point of the layer, selected, following the finger.
  void pullOut(rt::Point onDeco);
  // The selected item let go: kept if it overlaps the chocolate's square, else thrown away; after
  // a move (selectAgain), a short touch selects the topmost item under the finger.
  void letGo(bool selectAgain);
  bool onTheChocolate(const rt::DisplayObject& item) const;
  // The guide around the selected item, or hidden.
  void showGuide();
  void gotoPlace();
  void updatePlace();
  bool releasePlace(const std::string& id);
  // The background and the three chocolates into the scene's finished picture, on white.
  void makePicture();

  // ---- the strips ----
  // A touch on a strip's area: it follows the finger (step "menu") from a standstill.
  void grabStrip();
  // In step "menu": the strip follows the finger; let go, it keeps the flick's speed.
  void dragStrip(rt::DisplayObject& strip);
  // After the step, every frame: it glides on, slowing, held within the screen.
  void glideStrip(rt::DisplayObject& strip);
  // The motion of every strip of the game: within the screen's width, moving before it slows.
  static constexpr ScrollStrip STRIP{768, ScrollStrip::Slowing::AfterMove};

  // The part at path of the main clip, null while its frame does not show it.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const {
    return partOf<T>(app ? app->mainClip() : nullptr, path);
  }
};
