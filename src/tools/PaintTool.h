#pragma once
// The pen of the games: turns one touch drag into brush stamps on a bitmap with alpha (the canvas).
// Once a stroke is started on a display object, the tool follows the pointer in that object's
// coordinates on every frame by itself until the stroke is ended; callers only start and end.
//
// Three ways of laying stamps: along a quadratic curve through the pointer positions
// (CONTINUOUS), exactly `interval` apart (INTERMITTENT), or into an alpha mask through which a
// prepared pattern shows (PATTERN). An optional mask bitmap, in the canvas's coordinates, limits
// where paint may land. The tool does not own the canvas, mask, pattern or brushes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/display_object.h"
#include "runtime/filter.h"
#include "runtime/geom.h"

class PaintTool {
 public:
  static constexpr const char* CONTINUOUS = "continuous";
  static constexpr const char* INTERMITTENT = "intermittent";
  static constexpr const char* PATTERN = "pattern";
  static constexpr const char* BRUSH_SINGLE = "single";
  static constexpr const char* BRUSH_ROTATION = "rotation";
  static constexpr const char* BRUSH_RANDOM = "random";
  static constexpr rt::Point POINT0{0, 0};

  using Brushes = std::vector<rt::BitmapDataPtr>;
  using Filters = std::vector<std::shared_ptr<rt::BitmapFilter>>;

  // No brushes (nullopt) means one grey disc 12 pixels across.
  explicit PaintTool(rt::BitmapDataPtr canvas = nullptr, rt::BitmapDataPtr mask = nullptr,
                     const std::string& type = CONTINUOUS, double interval = 2,
                     std::optional<Brushes> brushes = std::nullopt,
                     const std::string& brushType = BRUSH_SINGLE, rt::BitmapDataPtr pattern = nullptr);
  ~PaintTool();
  PaintTool(const PaintTool&) = delete;
  PaintTool& operator=(const PaintTool&) = delete;

  // Replaces the whole setup and rewinds the brush rotation; a running stroke goes on.
  void init(rt::BitmapDataPtr canvas = nullptr, rt::BitmapDataPtr mask = nullptr,
            const std::string& type = CONTINUOUS, double interval = 2,
            std::optional<Brushes> brushes = std::nullopt, const std::string& brushType = BRUSH_SINGLE,
            rt::BitmapDataPtr pattern = nullptr);

  // A size x size bitmap (size cut to whole pixels), transparent, holding a smooth-edged disc of
  // diameter size in the colour's red, green and blue at full alpha; the colour's top byte is
  // not used.
  static rt::BitmapDataPtr makeBrush(std::uint32_t color, double size);

  const rt::BitmapDataPtr& canvas() const { return _canvas; }
  void setCanvas(rt::BitmapDataPtr canvas) { _canvas = std::move(canvas); }
  void setMask(rt::BitmapDataPtr mask) { _mask = std::move(mask); }
  void setType(const std::string& type) { _type = type; }
  void setInterval(double interval) { _interval = interval; }
  void setPattern(rt::BitmapDataPtr pattern) { _pattern = std::move(pattern); }
  void setBrushes(Brushes brushes);
  void setBrushType(const std::string& brushType);
  bool painting() const { return _painting; }

  // Begins a stroke at the pointer in display's coordinates (display shows the canvas, so its
  // coordinates are canvas pixels) and follows the pointer on every frame. Refused (false, and
  // nothing registered) without a canvas, a brush or display, for an unknown type, an interval
  // of 0 or less, or a pattern stroke without a pattern; an intermittent stroke has laid its
  // first stamp by then. A stroke still running is ended first, without filters.
  bool start(const std::shared_ptr<rt::DisplayObject>& display);
  // Advances the stroke to the canvas point (x, y). Also usable after end, from where the last
  // stroke stopped.
  void draw(double x, double y);
  // One stamp of the next brush centred on (x, y), through the mask.
  void stamp(double x, double y);
  // Finishes the stroke; with filters, the canvas is passed through them once and the result
  // composited over it. Does nothing when no stroke runs.
  void end(const Filters& filters = {});
  // The brush for the next stamp, advancing the rotation; null without brushes.
  rt::BitmapDataPtr updateBrush();

 private:
  void hUpdate();
  void drawContinuous(rt::Point e);
  void drawIntermittent(rt::Point e);
  void drawPattern(rt::Point e);
  // Composites brush over target centred on c, each pixel's alpha times the mask's there.
  void stampOn(rt::BitmapData& target, const rt::BitmapDataPtr& brush, rt::Point c) const;
  void applyFilters(const Filters& filters);
  // Drops what only a running stroke needs.
  void finish();

  std::string _type;
  std::string _brushType;
  rt::BitmapDataPtr _canvas;
  rt::BitmapDataPtr _mask;
  rt::BitmapDataPtr _pattern;
  rt::BitmapDataPtr _patternCanvas;
  Brushes _brushes;
  double _interval = 2;
  rt::Point _prevPos, _prevPos2;
  int _brushID = 0;
  bool _painting = false;
  std::shared_ptr<rt::DisplayObject> _display;
  std::optional<rt::ListenerId> _listener;
};
