#pragma once
// The puff tower game of scene "main": a chain of phases in slot 0 of the scene's state machine,
// each a small machine of steps in slot 2. The first half makes three puffs (dough, squeeze,
// bake, cream); the second paints chocolate on them, builds the tower, decorates it, chooses a
// background and finishes. The scene class S2_Main owns one S2_Sub for its whole life and hands
// it the frames and the buttons of scene "main"; what a visit of the scene makes is dropped when
// the scene ends, and the finished picture stays for the album.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "games/common/DecoLayer.h"
#include "games/s2/S2_Art.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"
#include "tools/PaintCache.h"
#include "tools/PaintTool.h"

class CButton;
class S2_Main;
class SoundManager;

class S2_Sub {
 public:
  static constexpr int PUFF_NUM = s2art::PUFF_NUM;    // puffs made; blobs, puffs and tap guides 0 to 2
  static constexpr int CREAM_NUM = s2art::CREAM_NUM;  // creams in the cream menu
  static constexpr double MIX = 1200;                 // pointer travel that stirs the dough one stage on
  static constexpr double MIX_RATIO = 0.1;            // degrees the dough turns per pixel of travel
  static constexpr double SCROLL_SPEED = 10;          // a menu's pixels a frame while a drag rests on an arrow
  static constexpr int CHOCO_NUM = 13;                // chocolate patterns
  static constexpr int TOWER_PUFF_NUM = 15;           // slots of the tower
  // Slots open once tower level k is reached.
  static constexpr std::array<int, 5> PLACE_PUFFS = {5, 9, 12, 14, 15};
  static constexpr std::array<int, 6> DECOS = {39, 26, 34, 28, 16, 23};  // items per decoration menu
  static constexpr int BG_NUM = 10;
  static constexpr rt::Rect PAINT_RECT{0, 0, 454, 437};    // a puff while it is painted
  static constexpr rt::Rect PUFF_RECT{0, 0, 150, 144};     // a puff's picture in the tower
  static constexpr rt::Rect TOWER_RECT{0, -236, 768, 904};  // where decorations stay, in the main clip

  // Init: keeps the scene and its sub-game clip, and the album's empty-slot picture.
  explicit S2_Sub(S2_Main& scene);
  S2_Sub(const S2_Sub&) = delete;
  S2_Sub& operator=(const S2_Sub&) = delete;
  ~S2_Sub();

  // Scene "main" begins: the pan plays from "first", phase "dough", step "first".
  void InitMain();
  // Every frame of scene "main": the current phase's update.
  void UpdateMain();
  // Scene "main" ends: what the visit made is dropped, step "none" at once, effects stop.
  void UninitMain();
  // The game's buttons (all of them the second half's); true when handled.
  bool Buttons(CButton& button);

  // Phase entries.
  void GotoSqueeze();
  void GotoBake();
  void GotoCream();
  void GotoChoco();
  void GotoPlace();
  void GotoDeco();
  void GotoBg();
  void GotoFinish();

  // The scene's sounds; the step in slot 2 and its frame count.
  SoundManager& sound() const;
  std::string state() const;
  int stateFrame() const;
  void changeState(const std::string& name, bool immediate = false);
  bool stateIs(const std::string& name) const;

  S2_Main* const app;
  const std::shared_ptr<rt::MovieClip> top;  // the sub-game clip; its child "main" is the scene's clip
  rt::BitmapDataPtr saveImage;               // the finished picture, for the album
  rt::BitmapDataPtr dummyThumbnail;          // the album's empty slot

  double mixValue() const { return _mixValue; }
  double velocity() const { return _velocity; }
  int index() const { return _index; }
  int tmpIndex() const { return _tmpIndex; }
  int puffIndex() const { return _puffIndex; }
  const rt::DisplayObjectPtr& target() const { return _target; }
  // The chocolate's layers, then the decorations; none before the chocolate and once flattened.
  const std::optional<DecoLayer>& layer() const { return _layer; }

 private:
  void UpdateDough();
  void UpdateSqueeze();
  void UpdateBake();
  void UpdateCream();
  void UpdateChoco();
  void UpdatePlace();
  void UpdateDeco();
  void UpdateBg();
  void UpdateFinish();

  // The first empty puff under the point takes the cream chosen now.
  void FillPuffAt(rt::Point stagePoint);
  // One frame of stirring a dough clip, and of righting it; true when done.
  bool Stir(rt::MovieClip& dough);
  bool Right(rt::MovieClip& dough);

  // The scene's clip "main", and its part at a dotted path (null while not shown).
  std::shared_ptr<rt::MovieClip> mainClip() const;
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const {
    auto main = mainClip();
    return main ? main->childAt<T>(path) : nullptr;
  }
  // The phase in slot 0, changed through the scene (deferred unless immediate).
  void changePhase(const char* phase, bool immediate = false);
  // A hint that has done its work: stopped and hidden.
  void hideGuide(const std::string& path);
  // Plays the effect delayMs from now if the step is then still `step` of this visit; a sound of
  // something going on (the butter sizzling) loops until it is stopped.
  void playLaterIfStill(const char* step, const char* effect, double delayMs, bool loop = false);
  // How fast such a loop (the sizzle, the oven's hum) comes up, in seconds.
  static constexpr double LOOP_FADE_S = 0.2;

  // The menu strips (S2_Menus.cpp): the first of count items "item"j of strip under the pointer,
  // or -1; a frame of dragging it, on by SCROLL_SPEED while the pointer rests on one of its arrows
  // (the parts at these paths; a strip without arrows has none); a frame of its glide; a touch
  // that ended as a tap.
  struct Arrows {
    const char* right;
    const char* left;
  };
  int itemUnder(const rt::DisplayObject& strip, int count) const;
  void dragStrip(rt::DisplayObject& strip, std::optional<Arrows> arrows);
  void glideStrip(rt::DisplayObject& strip);
  bool tapped() const;
  // The pointer on the part at path.
  bool pointerOn(const std::string& path) const;

  // ---- from the chocolate on ----
  // The chocolate window (S2_Choco.cpp).
  void openPuff(int n);
  void closeWindow();
  void startStroke();
  // The tower (S2_Tower.cpp): the puff under the finger dropped where it is.
  void dropPuff();
  // The decorations (S2_Deco.cpp): a new one of the current menu's item, or the one let go of.
  void pullDeco();
  void dropDeco();
  // The background shown (S2_Finish.cpp), within the first and the last, with its sound.
  void showBg(int n);

  double _mixValue = 0;   // pointer travel gathered towards the next stirring stage
  double _velocity = 0;   // glide of the flicked menu, pixels a frame
  int _index = 0;         // the cream, pattern, tab or background chosen; the puff dragged to the tower
  int _tmpIndex = -1;     // the menu item under the finger when a drag began (-1: none); the tower level
  int _puffIndex = 0;     // the puff open in the chocolate window
  // The three puff clips while they are painted, then their pictures in the tower.
  std::variant<std::vector<std::shared_ptr<rt::MovieClip>>, std::vector<rt::BitmapDataPtr>> _puffs;
  std::vector<rt::Rect> _puffRects;
  std::vector<rt::BitmapDataPtr> _patterns;
  // The chocolate pen with its undo store and the canvas of its stroke, on the open puff's
  // container "paint"; then the decorations' container on the tower (the layer's container).
  std::optional<DecoLayer> _layer;
  rt::DisplayObjectPtr _target;

  // Names this visit of scene "main" to its delayed effects: a timer of an ended visit finds it gone.
  std::shared_ptr<int> _visit;
};
