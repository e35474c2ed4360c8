#pragma once
// Display objects that hold children, drawn in order (the last child on top).
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/graphics.h"

namespace rt {

class Container : public DisplayObject {
 public:
  ~Container() override;

  int numChildren() const { return int(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // Adding a child that has a parent moves it. Returns the child.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  // Removing something that is not a child does nothing and returns null.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  bool contains(const DisplayObject* obj) const;  // obj is this or a descendant
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;
  // "cake.guide": the child "guide" of the child "cake".
  DisplayObjectPtr path(std::string_view dotted) const;

  template <class T>
  std::shared_ptr<T> child(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  template <class T>
  std::shared_ptr<T> childAt(std::string_view dotted) const {
    return std::dynamic_pointer_cast<T>(path(dotted));
  }

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;
  Container* asContainer() override { return this; }
  const Container* asContainer() const override { return this; }

 protected:
  // Hooks for subclasses that track their children (timelines).
  virtual void childRemoved(const DisplayObject*) {}

 private:
  // Tells obj and everything under it that the shown tree was joined or left.
  static void notifyStage(DisplayObject& obj, Stage* stage);
  void attach(const DisplayObjectPtr& child, int index);
  std::vector<DisplayObjectPtr> children_;
};

// A container that can carry its own vector drawing beneath its children.
class Sprite : public Container {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds().united(Container::contentBounds()); }
  bool hitContent(Point local) const override {
    return graphics_.hit(local) || Container::hitContent(local);
  }

 private:
  Graphics graphics_;
};

}  // namespace rt
