#pragma once
// A tween: moves one display object from its present position, scale, rotation and alpha to end
// values, a step at every frame, by a fixed fraction of what remains (ratio), linearly over a time
// in ms (time) or linearly over a number of frames (frame). An object has at most one running
// tween; a new one on it ends the older where it stands. Sends "complete" when it ends at its
// end values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/event.h"
#include "runtime/geom.h"

class Interpolation : public rt::EventDispatcher, public std::enable_shared_from_this<Interpolation> {
 public:
  static constexpr const char* RATIO = "ratio";
  static constexpr const char* TIME = "time";
  static constexpr const char* FRAME = "frame";

  // The running tweens (and those that never started or lost their object), oldest first.
  static std::vector<std::shared_ptr<Interpolation>>& list();

  // Stops every listed tween where its object stands, without events, and empties the list: the
  // run they belong to ends, and a next run starts with none.
  static void disposeAll();

  // The way to make a tween: it joins list(), which keeps it.
  static void create(std::shared_ptr<rt::DisplayObject> object,
                     std::optional<rt::Point> endPos = std::nullopt,
                     std::optional<rt::Point> endScale = std::nullopt, double rotation = 0,
                     double endAlpha = 1, const std::string& mode = TIME, double value = 500);

  // Made directly, a tween still runs but is not listed, and warns in the trace. rotation is
  // added to the start rotation (degrees); a missing end position or scale keeps the start one.
  Interpolation(std::shared_ptr<rt::DisplayObject> object,
                std::optional<rt::Point> endPos = std::nullopt,
                std::optional<rt::Point> endScale = std::nullopt, double rotation = 0,
                double endAlpha = 1, const std::string& mode = RATIO, double value = 0.1);
  ~Interpolation() override;

  // Puts the object at the end values, sends "complete" and leaves the list.
  void complete();
  // Stops where the object stands, without an event, and leaves the list.
  void dispose();

  // Ratio mode: the update on which the tween snaps to its end.
  int ratioLoop = 100;

 protected:
  const std::shared_ptr<rt::DisplayObject>& obj() const { return _obj; }

 private:
  struct Values {
    double x = 0, y = 0, scaleX = 0, scaleY = 0, rotation = 0, alpha = 0;
  };
  static Values read(const rt::DisplayObject& o);
  static void write(rt::DisplayObject& o, const Values& v);
  bool valid() const;
  void hUpdate();
  void updateRatio();
  void updateTime();
  void updateFrame();
  void detach();
  void unlist();

  static inline bool _viaCreate = false;

  std::shared_ptr<rt::DisplayObject> _obj;
  Values _src, _dest, _delta;
  std::string _type;
  double _value;
  int _startTime = 0;
  int _count = 0;
  double _rot = 0;
  std::optional<rt::ListenerId> _listener;
};
