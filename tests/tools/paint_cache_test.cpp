// Undo and redo of whole objects: the order they come back in, the container each returns to,
// and what empty containers and an empty store leave alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/container.h"
#include "runtime/shape.h"
#include "tools/PaintCache.h"

namespace {

struct PaintCacheTest : ::testing::Test {
  // The names go from bottom to top, since each addChild puts its shape above the ones before it.
  std::shared_ptr<rt::Container> layer(std::vector<std::string> names) {
    auto c = std::make_shared<rt::Container>();
    for (auto& n : names) {
      auto s = std::make_shared<rt::Shape>();
      s->setName(n);
      c->addChild(s);
    }
    return c;
  }
  // Joined without a separator, bottom child first, so a whole stacking order compares as one
  // short string.
  static std::string names(const rt::Container& c) {
    std::string s;
    for (const auto& child : c.children()) s += child->name();
    return s;
  }
  // A null result becomes "none", so a missing object fails a comparison instead of being
  // dereferenced.
  static std::string nameOf(const rt::DisplayObjectPtr& o) { return o ? o->name() : "none"; }
  PaintCache cache;
};

TEST_F(PaintCacheTest, UndoTakesTopmostFirstAndRedoPutsTheLastUndoneBackOnTop) {
  auto c = layer({"a", "b", "c"});
  EXPECT_EQ(nameOf(cache.undo(c)), "c");
  EXPECT_EQ(nameOf(cache.undo(c)), "b");
  EXPECT_EQ(nameOf(cache.undo(c)), "a");
  EXPECT_EQ(names(*c), "");
  EXPECT_EQ(nameOf(cache.redo()), "a");
  EXPECT_EQ(names(*c), "a");
  // Objects b and c are still waiting to be redone here. Clearing must drop both, yet leave the a
  // already put back in its container.
  cache.clear();
  EXPECT_EQ(nameOf(cache.redo()), "none");
  EXPECT_EQ(names(*c), "a");
}

TEST_F(PaintCacheTest, RedoLandsAboveWhatWasPlacedAfterTheUndo) {
  auto c = layer({"a", "b", "c"});
  // The old index is not restored: undo leaves a and b, d goes on top of them, and redo appends c,
  // which gives "abdc".
  cache.undo(c);
  auto d = std::make_shared<rt::Shape>();
  d->setName("d");
  c->addChild(d);
  EXPECT_EQ(nameOf(cache.redo()), "c");
  EXPECT_EQ(names(*c), "abdc");
}

TEST_F(PaintCacheTest, EachObjectReturnsToTheContainerItCameFrom) {
  auto x = layer({"x1", "x2"}), y = layer({"y1"});
  // Both containers share one store, so y1, undone last, comes back first, and redo finds the
  // right container without being told.
  cache.undo(x);
  cache.undo(y);
  EXPECT_EQ(nameOf(cache.redo()), "y1");
  EXPECT_EQ(nameOf(cache.redo()), "x2");
  EXPECT_EQ(names(*x), "x1x2");
  EXPECT_EQ(names(*y), "y1");
}

TEST_F(PaintCacheTest, NothingToUndoOrRedoChangesNothing) {
  EXPECT_EQ(nameOf(cache.redo()), "none");
  auto full = layer({"a"}), empty = layer({});
  cache.undo(full);
  // An undo that finds nothing must not store an entry, or the next redo would meet it before a.
  EXPECT_EQ(nameOf(cache.undo(empty)), "none");
  EXPECT_EQ(nameOf(cache.undo(nullptr)), "none");
  // The store still holds exactly the one object, bound for its own container.
  EXPECT_EQ(nameOf(cache.redo()), "a");
  EXPECT_EQ(nameOf(cache.redo()), "none");
  EXPECT_EQ(names(*full), "a");
  EXPECT_EQ(names(*empty), "");
}

}  // namespace
