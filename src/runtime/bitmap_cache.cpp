/*
 * Looks a name up through its weak reference first, so pixels still held anywhere are reused, and
 * calls make only when that has expired. A successful lookup then puts the name at the front of a
 * list of strong references, which is trimmed from the back to the byte budget.
 */
#include "runtime/bitmap_cache.h"

namespace rt {
namespace {

std::size_t bytesOf(const BitmapData& d) { return std::size_t(d.width()) * d.height() * 4; }

}  // namespace

BitmapDataPtr BitmapCache::get(const std::string& name, const std::function<BitmapDataPtr()>& make) {
  Entry& e = entries_[name];
  if (e.failed) return nullptr;
  BitmapDataPtr data = e.shown.lock();
  if (!data) {
    data = make();
    if (!data) {
      e.failed = true;
      return nullptr;
    }
    e.shown = data;
  }
  keep(name, e, data);
  return data;
}

void BitmapCache::keep(const std::string& name, Entry& e, const BitmapDataPtr& data) {
  if (e.isKept) {
    // Splicing relinks the node without copying, so the iterator in e.kept stays valid.
    kept_.splice(kept_.begin(), kept_, e.kept);
    return;
  }
  kept_.emplace_front(name, data);
  e.kept = kept_.begin();
  e.isKept = true;
  bytes_ += bytesOf(*data);
  // The newest stays, even alone over the budget: it is being shown.
  while (bytes_ > budget_ && kept_.size() > 1) {
    auto& [oldName, oldData] = kept_.back();
    bytes_ -= bytesOf(*oldData);
    // Must come before pop_back, which destroys the string oldName refers to.
    entries_[oldName].isKept = false;
    kept_.pop_back();
  }
}

}  // namespace rt
