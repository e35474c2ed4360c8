#pragma once
// A touch button: a clip whose instance name carries its id and options ("a_btnOption" is the
// button btnOption that grows while pressed). Every button joins one registry, in which the
// application frame hit-tests touches.
#include <memory>
#include <string>
#include <vector>

#include "runtime/movie_clip.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

class CButton : public rt::MovieClip {
 public:
  // Pressed buttons grow by this much.
  static constexpr double PRESS_SCALE = 1.05;

  explicit CButton(bool noRegister = false);
  explicit CButton(const rt::ClipInit& init, bool noRegister = false);
  ~CButton() override;

  // The stage at the top of every visibility test.
  static void init(rt::Stage* stage);
  static rt::Stage* appStage() { return _appStage; }
  // The registry in the order touches visit it. A button leaves it at the first updateAll after
  // its clip has left the display tree, or when it is destroyed.
  static const std::vector<CButton*>& list() { return _list; }
  static void updateAll(const rt::Point& pointer);
  // Shown, under shown ancestors, all the way up to the kept stage (visibleOnly false: the
  // object's own visibility does not count).
  static bool isView(const rt::DisplayObject* object, bool visibleOnly = true);
  static CButton* getByID(const std::string& id);
  static CButton* get(int index, bool visibleOnly = true);

  // Against the drawn shape, at a point in stage coordinates.
  bool hitCheck(double x, double y) const;
  void trigger();
  void release();
  void update(const rt::Point& pointer);

  const std::string& id() const { return _id; }
  // Absent (empty) unless the name carried tags after "$".
  const std::vector<std::string>& tag() const { return _tag; }
  bool active() const { return _active; }
  bool down() const { return _down; }
  int downTime() const { return _downTime; }
  int triggerTime() const { return _triggerTime; }

  std::shared_ptr<rt::TextField> msg;  // the caption field "msg", if the clip has one
  bool action = false;                 // feedback by scaling
  bool change = false;                 // feedback by the labels "trigger" and "release"

 private:
  void registerFromName();
  void unpress();

  static inline rt::Stage* _appStage = nullptr;
  static inline std::vector<CButton*> _list;

  std::string _id;
  std::vector<std::string> _tag;
  bool _active = true;
  bool _down = false;
  int _triggerTime = 0;
  int _downTime = 0;
  rt::Point _baseScale;
};
