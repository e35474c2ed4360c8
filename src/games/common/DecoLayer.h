#pragma once
// The layer a child decorates: placed items and pen strokes stacked in one container, each a
// display object of its own, so that undo takes the topmost one off and redo puts it back on top
// (PaintCache); at the end the whole layer is flattened into one bitmap of the picture's size,
// which takes the layer's place. What the games do differently is in the Setup: the picture's
// size, the pen and its colours and sizes, the shading of a finished stroke, how placed items
// turn, and how many layers may pile up before the oldest merge; what differs between two
// openings of one game (the surface a layer lies on) is in the Surface.
//
// A layer is closed until open() hands it a container and closed again by flatten(); while
// closed, adding, drawing, undo and redo do nothing. Each opening has a pen and an undo store of
// its own, and a redo still lands above whatever was added after the undo.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/filter.h"
#include "runtime/geom.h"
#include "tools/PaintCache.h"
#include "tools/PaintTool.h"

class DecoLayer {
 public:
  struct Setup {
    // The picture: every stroke's canvas, and the flattened layer.
    int width = 0;
    int height = 0;
    const char* penType = PaintTool::CONTINUOUS;
    double penInterval = 2;
    // The pen's own brushes, when it has some (else a grey disc until choosePen).
    PaintTool::Brushes penBrushes = {};
    // What choosePen picks from, by number.
    std::vector<std::uint32_t> penColors = {};
    std::vector<double> penSizes = {};
    // Each finished stroke goes through these once (the pen's own shading).
    PaintTool::Filters strokeFilters = {};
    // The relief of a finished stroke, drawn over it with the overlay blend, together with the
    // surface's shading (a knockout bevel gives light and shade and leaves flat colour alone).
    std::shared_ptr<rt::BitmapFilter> strokeRelief = {};
    // Degrees the turn grows by after each item added turning.
    double turnStep = 0;
    // With a limit, a finished stroke that makes more layers than this merges the bottom two,
    // again until the limit holds: the bottom layer then holds everything older. 0: no limit.
    int maxLayers = 0;
  };

  // What one opening paints on, in the canvas's coordinates: the pen lays paint only where mask
  // has alpha (none: anywhere), and every finished stroke takes on shading (the surface's light
  // and shade, none: its own relief only) through its alpha, overlaid with its relief.
  struct Surface {
    rt::BitmapDataPtr mask;
    rt::BitmapDataPtr shading;
  };

  explicit DecoLayer(Setup setup) : _setup(std::move(setup)) {}

  // Decorates layer from now on (what it holds already stays, at the bottom), with a new pen of
  // the setup's type and interval on the surface, an empty undo store and the turn at 0.
  void open(std::shared_ptr<rt::Container> layer, Surface surface = {});
  bool isOpen() const { return bool(_container); }

  // The container being decorated; null while closed.
  const std::shared_ptr<rt::Container>& container() const { return _container; }
  // The canvas of the stroke being drawn, or of the last one finished; null before the first
  // and once flattened.
  const rt::BitmapDataPtr& canvas() const { return _canvas; }
  // The pen and the undo store of the latest opening; null before the first.
  const std::unique_ptr<PaintTool>& pen() const { return _pen; }
  const std::unique_ptr<PaintCache>& undoStore() const { return _undo; }
  // The rotation the next item added turning takes.
  const double& turn() const { return _turn; }

  // Puts item on top at a point of the layer, as it is drawn.
  void add(const rt::DisplayObjectPtr& item, rt::Point at);
  // The same, turned by the turn, which then grows by the setup's step.
  void addTurning(const rt::DisplayObjectPtr& item, rt::Point at);
  void restartTurns() { _turn = 0; }

  // The pen's brush becomes one disc of colour number color and size number size; false, and
  // the brush as it was, when either is not in the setup.
  bool choosePen(int color, int size = 0);
  // The picture a pattern pen's strokes show from now on; false, and the pen as it was, when
  // there is no pen or no pattern.
  bool choosePattern(rt::BitmapDataPtr pattern);
  // A new clear canvas of the picture's size on top, on which the pen follows the pointer from
  // now on; false, and the layer as it was, when the layer is closed or the pen refuses.
  bool startStroke();
  // Ends the stroke with the setup's filters, shades it with its relief and the surface's
  // shading, and keeps only its painted part (StrokeLayer), then merges the oldest layers down
  // to the limit.
  void endStroke();

  // The topmost item (not a stroke) whose bounding box holds the stage point; null for none.
  rt::DisplayObjectPtr topmostItemAt(rt::Point stagePoint) const;

  // The topmost item or stroke off the layer, kept for redo; null when there was none.
  rt::DisplayObjectPtr undo();
  // The one undone last back on top of the layer; null when there was none.
  rt::DisplayObjectPtr redo();

  // A new clear bitmap of the picture's size with what, when given, drawn into it in its own
  // coordinates: whatever lies outside the picture is cut off.
  rt::BitmapDataPtr picture(const rt::DisplayObject* what) const;
  // The layer drawn into a picture, shown in the layer's place in its parent, with the layer's
  // transform; the layer is closed and its pieces let go. The empty picture when closed.
  rt::BitmapDataPtr flatten();

 private:
  void mergeBottomTwo();
  void shadeStroke();

  Setup _setup;
  Surface _surface;
  std::shared_ptr<rt::Container> _container;
  std::unique_ptr<PaintTool> _pen;
  std::unique_ptr<PaintCache> _undo;
  rt::BitmapDataPtr _canvas;
  std::shared_ptr<rt::Bitmap> _stroke;  // the layer of the stroke being drawn
  double _turn = 0;
};
