#pragma once
// The root clip of the app: its timeline carries the application's scenes and, on its 2nd frame,
// makes the application. Added to the stage it takes the 3D perspective it was drawn for; our
// renderer draws turns flat, so the values are kept for whatever projects them.
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

class RootClip : public rt::MovieClip {
 public:
  static constexpr double FIELD_OF_VIEW = 55;  // degrees
  static constexpr rt::Point PROJECTION_CENTER{512, 384};

  struct Projection {
    double fieldOfView = 0;
    rt::Point projectionCenter;
  };

  using rt::MovieClip::MovieClip;

  const Projection& projection() const { return _projection; }

 protected:
  void stageChanged(rt::Stage* stage) override;

 private:
  Projection _projection;
};
