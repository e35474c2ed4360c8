#pragma once
// Undo and redo of whole display objects: each stroke and each decoration is an object of its
// own, so undo takes the topmost child off a container and redo puts it back on top. Adding new
// objects to a container does not forget what was undone; a redo lands above whatever is there.
#include <memory>
#include <vector>

#include "runtime/container.h"

class PaintCache {
 public:
  // Takes the container's topmost child off it and keeps it; null (and nothing kept) when the
  // container is empty or missing.
  rt::DisplayObjectPtr undo(const std::shared_ptr<rt::Container>& container);
  // Puts the object undone last back on top of its container; null when nothing is undone.
  rt::DisplayObjectPtr redo();
  // Forgets everything undone.
  void clear();

 private:
  // Always the same length: _containers[i] is where _objs[i] was taken from.
  std::vector<rt::DisplayObjectPtr> _objs;
  std::vector<std::shared_ptr<rt::Container>> _containers;
};
