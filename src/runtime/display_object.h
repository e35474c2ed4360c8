#pragma once
// The base of everything that can be shown: transform, alpha, visibility, mask, blend, filters,
// bounds, hit tests and coordinate conversion.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/event.h"
#include "runtime/geom.h"

namespace rt {

class Container;
class MovieClip;
class Stage;
class BitmapFilter;

enum class BlendMode { Normal, Overlay };

// Properties that a clip's timeline animates; once code sets one, the timeline leaves it alone.
enum class Prop : std::uint8_t {
  X = 1, Y = 2, ScaleX = 4, ScaleY = 8, Rotation = 16, Alpha = 32, RotationX = 64
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }  // degrees, clockwise, kept in (-180, 180]
  double alpha() const { return alpha_; }
  // A turn about the horizontal axis in degrees, drawn flat as a vertical scale by its cosine.
  double rotationX() const { return rotationX_; }
  bool visible() const { return visible_; }
  void setX(double v) { x_ = v; lock(Prop::X); }
  void setY(double v) { y_ = v; lock(Prop::Y); }
  void setScaleX(double v) { scaleX_ = v; lock(Prop::ScaleX); }
  void setScaleY(double v) { scaleY_ = v; lock(Prop::ScaleY); }
  void setRotation(double deg);
  void setAlpha(double v) { alpha_ = v; lock(Prop::Alpha); }
  void setRotationX(double deg) { rotationX_ = deg; lock(Prop::RotationX); }
  void setVisible(bool v) { visible_ = v; }
  void setPosition(double px, double py) { setX(px); setY(py); }
  void setScale(double s) { setScaleX(s); setScaleY(s); }

  // Drawn from one raster of itself (its content and children), made at the largest scale it
  // has been shown at and scaled down from there: for art whose size changes from frame to frame
  // (a carousel), which would otherwise be drawn afresh at every size. Upright poses only; a
  // change in what it holds makes the raster again. largestScale, where known, is the largest
  // scale of its own it will take: the raster is then made at that size when first shown, not
  // again at each larger size the object grows through.
  bool rasterized() const { return rasterized_; }
  double largestScale() const { return largestScale_; }
  void setRasterized(bool r, double largestScale = 0) {
    rasterized_ = r;
    largestScale_ = largestScale;
  }

  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { blendMode_ = m; }
  // Only the mask's drawn alpha counts; a mask is not drawn itself.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> m);
  bool isMask() const { return maskUsers_ > 0; }
  const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filters_; }
  void setFilters(std::vector<std::shared_ptr<BitmapFilter>> f) { filters_ = std::move(f); }

  Container* parent() const { return parent_; }
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // The topmost ancestor (the stage when shown).
  DisplayObject* root();

  // Local transform: scale, then the flat 3D turn, then rotation, then translation.
  Matrix matrix() const;
  void setMatrix(const Matrix& m);
  // From this object's space to the space of its topmost ancestor (the stage when shown).
  Matrix concatenatedMatrix() const;
  // From this object's space into target's space; a null target means the topmost ancestor.
  Matrix transformTo(const DisplayObject* target) const;

  // Cheap type questions for the per-frame walks of the tree (far cheaper than dynamic_cast).
  virtual Container* asContainer() { return nullptr; }
  virtual const Container* asContainer() const { return nullptr; }
  virtual MovieClip* asMovieClip() { return nullptr; }

  // What this object draws, in its own space, children included.
  virtual Rect contentBounds() const { return {}; }
  Rect getBounds(const DisplayObject* target) const;
  // Size in the parent's space; setting it scales.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
  // The pointer in this object's space.
  double mouseX() const;
  double mouseY() const;

  // A point in stage space against the bounding box, or against what is drawn (shape fills,
  // opaque bitmap pixels, text boxes) when shapeFlag is true. Invisible objects still answer,
  // as in the editor's runtime; callers test visibility themselves.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  // Does the drawn content contain this point of the object's own space?
  virtual bool hitContent(Point local) const;

  // Timeline use: set a property without taking it away from the timeline.
  void timelineSet(Prop p, double v);
  bool isLocked(Prop p) const { return (locked_ & std::uint8_t(p)) != 0; }

 protected:
  // Called with the new stage (or null) when this object joins or leaves the shown tree.
  virtual void stageChanged(Stage* stage);

 private:
  friend class Container;
  void lock(Prop p) { locked_ |= std::uint8_t(p); }

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1, rotationX_ = 0;
  bool visible_ = true;
  bool rasterized_ = false;
  double largestScale_ = 0;
  std::uint8_t locked_ = 0;
  BlendMode blendMode_ = BlendMode::Normal;
  std::shared_ptr<DisplayObject> mask_;
  int maskUsers_ = 0;
  std::vector<std::shared_ptr<BitmapFilter>> filters_;
  Container* parent_ = nullptr;  // the parent owns us; it clears this when we leave
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
