/*
 * Moves topmost children between their containers and two stacks that are pushed and popped
 * together, so redo returns objects in the reverse order of undo.
 */
#include "tools/PaintCache.h"

rt::DisplayObjectPtr PaintCache::undo(const std::shared_ptr<rt::Container>& container) {
  if (!container || container->numChildren() == 0) return nullptr;
  rt::DisplayObjectPtr obj = container->removeChildAt(container->numChildren() - 1);
  _objs.push_back(obj);
  // Holding the container keeps it alive until redo or clear.
  _containers.push_back(container);
  return obj;
}

rt::DisplayObjectPtr PaintCache::redo() {
  if (_objs.empty()) return nullptr;
  rt::DisplayObjectPtr obj = std::move(_objs.back());
  std::shared_ptr<rt::Container> container = std::move(_containers.back());
  _objs.pop_back();
  _containers.pop_back();
  container->addChild(obj);
  return obj;
}

void PaintCache::clear() {
  _objs.clear();
  _containers.clear();
}
