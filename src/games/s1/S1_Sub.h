#pragma once
// The cake game's state for one visit: the tier being built, the strip's or page's coasting speed,
// the item under the touch, the piece being dragged or flown, and the decoration page shown. The
// scene class S1_Main drives it from its frame and its buttons; this class does what each step
// changes.
#include <memory>
#include <string>
#include <vector>

#include "games/common/DecoLayer.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/geom.h"
#include "runtime/library.h"
#include "runtime/movie_clip.h"

class S1_Main;

class S1_Sub {
 public:
  // Share of the remaining way a placed sponge flies each frame, and how near counts as there.
  static constexpr double FLIGHT_SHARE = 0.4;
  static constexpr double ARRIVED_PX = 3;
  static constexpr double FADE_MS = 500;

  // The scene this visit plays in.
  S1_Main* const app;

  explicit S1_Sub(S1_Main& scene);
  S1_Sub(const S1_Sub&) = delete;
  S1_Sub& operator=(const S1_Sub&) = delete;

  // Of the layer's clips whose bounding box holds the stage point, the one whose middle lies
  // nearest it (the upper one of two as near); null when none holds it.
  static rt::DisplayObjectPtr searchTarget(const rt::Container& layer, rt::Point stagePoint);
  // Shows decoration page `page`; unless first, the page shown so far leaves.
  void changeDecoMenu(int page, bool first = false);

  // The strip's items, for scene "main" to begin with.
  void fillStrip();
  // index = the first item of array whose bounding box holds the stage point, or -1.
  void pick(rt::Point stagePoint);

  // The item under the touch comes out of the strip (or page) as a piece to drag.
  void pullSponge(rt::Point stagePoint);
  void pullCream(rt::Point stagePoint);
  void pullDeco(rt::Point stagePoint);
  // The dragged piece at its place under the finger.
  void holdSponge(rt::Point stagePoint);
  void holdCream(rt::Point stagePoint);
  // The decoration under the finger, held inside the decorating area once it overlaps it; true
  // when it does.
  bool holdDeco(rt::Point stagePoint);
  // The dragged piece let go of; it is gone.
  void dropPiece();

  // One frame of the sponge's flight to its tier; on arrival the tier shows it and the creams
  // come up. True on arrival.
  bool flySponge();
  // The current tier's cream in colour `index`, fading in; then the next tier or decorating.
  void putCream();
  // The cream of tier t in a colour: the colour in the mask's shape (library's), shaded by overlay.
  static rt::BitmapDataPtr makeCream(const rt::Library* library, int tier, std::uint32_t rgb);

  // The next or previous frame of a clip of designs, wrapping.
  static void stepDesign(rt::MovieClip& designs, int by);
  // Draws the cake into the scene's finished picture.
  void makePicture();

  double velocity = 0;
  int index = 0;
  int step = 0;
  std::vector<rt::DisplayObjectPtr> array;
  rt::DisplayObjectPtr target;
  std::shared_ptr<rt::MovieClip> menu;

 private:
  // A new piece of the symbol, showing the item under the touch, on the cake and held.
  void pullInto(const char* symbol, const char* dragState, void (S1_Sub::*hold)(rt::Point), rt::Point stagePoint);
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) const;

  DecoLayer _layer;
};
