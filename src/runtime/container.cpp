/*
 * Keeps an ordered list of shared children and the bare parent pointers that lead back up, and
 * changes the two together. Additions go through attach() and removals through removeChildAt(),
 * which also send the added, removed and stage events. Listeners run in the middle of these
 * changes and may alter the tree, so indexes are looked up again after they return. Bounds and hit
 * tests walk the same list, mapping each child through its matrix and its mask.
 */
#include "runtime/container.h"

#include <algorithm>
#include <utility>

#include "runtime/stage.h"

namespace rt {
// Goes parent first, then down through the children, with a null stage meaning that the tree was
// left.
void Container::notifyStage(DisplayObject& obj, Stage* stage) {
  obj.stageChanged(stage);
  if (auto* c = obj.asContainer()) {
    auto kids = c->children();  // a listener may change the list
    // The copied pointers keep each child alive during the walk, and the parent test skips one
    // that a listener has taken out.
    for (auto& k : kids)
      if (k->parent() == c) notifyStage(*k, stage);
  }
}

Container::~Container() {
  // Children can outlive the container through other owners, so their bare pointers to it are
  // cleared. No removed events are sent.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Container::attach(const DisplayObjectPtr& child, int index) {
  if (!child || child.get() == this) return;
  // Putting an ancestor inside its own descendant would close a loop, and every walk along parent_
  // would then run forever.
  if (auto* c = child->asContainer(); c && c->contains(this)) return;
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped only after the old parent let go, since that may be this container: re-adding one of 3
  // children asks for index 3, but 2 are left, so it goes in at 2.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  Event added(events::ADDED);
  child->dispatchEvent(added);
  if (Stage* s = stage()) notifyStage(*child, s);
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
  attach(child, numChildren());
  return child;
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
  attach(child, index);
  return child;
}

DisplayObjectPtr Container::removeChild(const DisplayObject* child) {
  return removeChildAt(getChildIndex(child));
}

DisplayObjectPtr Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This share keeps the child alive after the list drops it. The events go out while it is still
  // attached, so listeners can still reach its parent and stage.
  DisplayObjectPtr child = children_[index];
  Stage* s = stage();
  Event removed(events::REMOVED);
  child->dispatchEvent(removed);
  if (s) notifyStage(*child, nullptr);
  // A listener may have moved it already.
  int now = getChildIndex(child.get());
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    child->parent_ = nullptr;
    childRemoved(child.get());
  }
  return child;
}

void Container::removeChildren() {
  while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  // The index counts positions after the move: in a, b, c, moving a to 2 leaves b, c and then
  // gives b, c, a. No events are sent, unlike adding the child again.
  index = std::clamp(index, 0, numChildren() - 1);
  DisplayObjectPtr keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
}

void Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int i = getChildIndex(a), j = getChildIndex(b);
  if (i >= 0 && j >= 0) std::swap(children_[i], children_[j]);
}

DisplayObjectPtr Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

DisplayObjectPtr Container::path(std::string_view dotted) const {
  const Container* at = this;
  DisplayObjectPtr found;
  while (at) {
    auto dot = dotted.find('.');
    found = at->getChildByName(dotted.substr(0, dot));
    if (!found || dot == std::string_view::npos) return found;
    // For "cake.guide" the dot is at 4, so "cake" is looked up and 5 characters are dropped,
    // leaving "guide". A found object that is no container makes at null, and the result is null.
    dotted.remove_prefix(dot + 1);
    at = std::as_const(*found).asContainer();
  }
  return nullptr;
}

Rect Container::contentBounds() const {
  Rect r;
  for (const auto& c : children_) {
    if (c->isMask()) continue;
    Rect b = c->matrix().mapRect(c->contentBounds());
    // The mask may sit elsewhere in the tree, so its bounds are brought into this container's
    // space first. Invisible children count here, though hitContent() skips them.
    if (c->mask()) b = b.intersected(c->mask()->getBounds(this));
    r = r.united(b);
  }
  return r;
}

bool Container::hitContent(Point local) const {
  for (const auto& c : children_) {
    if (c->isMask() || !c->visible()) continue;
    Matrix m = c->matrix();
    // A child scaled to nothing has no inverse matrix and covers no point.
    if (m.determinant() == 0) continue;
    Point p = m.inverted().apply(local);
    if (!c->hitContent(p)) continue;
    if (c->mask()) {
      // The mask is tested in stage space because it need not share this child's parent.
      Point stagePt = localToGlobal(local);
      if (!c->mask()->hitTestPoint(stagePt.x, stagePt.y, true)) continue;
    }
    return true;
  }
  return false;
}


}  // namespace rt
