/*
 * Flattens a display tree into 64-bit facts and text keys, and reports a change when either list
 * differs from the previous call's. changed() and contentChanged() clear the lists, fill them
 * through record() and recordContent(), which call each other down the tree, and finish in
 * compare(). Both share one baseline, so an instance should keep to one stage or one object.
 */
#include "runtime/frame_changes.h"

#include <bit>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/render_paint.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

// As the renderer: masks inside masks stop here.
constexpr int MAX_MASK_DEPTH = 8;

std::uint64_t address(const void* p) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

bool FrameChanges::changed(const Stage& stage) {
  facts_.clear();
  texts_.clear();
  // Width takes the upper 32 bits and height the lower; the cast to 32 bits keeps a negative
  // height from spilling into the width.
  facts_.push_back(std::uint64_t(stage.stageWidth()) << 32 | std::uint32_t(stage.stageHeight()));
  record(stage, 0);
  return compare();
}

bool FrameChanges::contentChanged(const DisplayObject& obj) {
  facts_.clear();
  texts_.clear();
  facts_.push_back(address(&obj));
  recordContent(obj, 0);
  return compare();
}

bool FrameChanges::compare() {
  bool changed = first_ || facts_ != lastFacts_ || texts_ != lastTexts_;
  first_ = false;
  // The swap makes this call's lists the next baseline and keeps both buffers' capacity for reuse.
  facts_.swap(lastFacts_);
  texts_.swap(lastTexts_);
  return changed;
}

// Every object of the tree, shown or not (an invisible one may become visible, a mask is drawn
// where it is used), in drawing order; each entry is its own, so that equal records mean an equal
// tree.
void FrameChanges::record(const DisplayObject& obj, int maskDepth) {
  facts_.push_back(address(&obj));
  for (double v : {obj.x(), obj.y(), obj.scaleX(), obj.scaleY(), obj.rotation(), obj.rotationX(), obj.alpha()})
    facts_.push_back(std::bit_cast<std::uint64_t>(v));
  // Bits 0 to 2 hold the flags, the blend mode starts at bit 3 and the filter count at bit 8, so
  // blend mode values must stay below 32.
  facts_.push_back(std::uint64_t(obj.visible()) | std::uint64_t(obj.isMask()) << 1 |
                   std::uint64_t(obj.rasterized()) << 2 | std::uint64_t(obj.blendMode()) << 3 |
                   std::uint64_t(obj.filters().size()) << 8);
  for (const auto& f : obj.filters()) facts_.push_back(address(f.get()));
  facts_.push_back(address(obj.mask().get()));
  // The depth limit also ends the recursion when masks refer to each other.
  if (obj.mask() && maskDepth < MAX_MASK_DEPTH) record(*obj.mask(), maskDepth + 1);
  recordContent(obj, maskDepth);
}

void FrameChanges::recordContent(const DisplayObject& obj, int maskDepth) {
  if (auto* shape = dynamic_cast<const Shape*>(&obj)) {
    facts_.push_back(shape->graphics().version());
  } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
    const BitmapDataPtr& data = bitmap->bitmapData();
    facts_.push_back(address(data.get()));
    facts_.push_back(data ? data->version() : 0);
    facts_.push_back(std::uint64_t(bitmap->smoothing()));
  } else if (auto* text = dynamic_cast<const TextField*>(&obj)) {
    texts_.push_back(textKey(*text));
  }
  if (auto* c = obj.asContainer()) {
    if (auto* sprite = dynamic_cast<const Sprite*>(c)) facts_.push_back(sprite->graphics().version());
    // The child count marks where this container's entries end, so different nestings give
    // different lists.
    facts_.push_back(std::uint64_t(c->numChildren()));
    for (const auto& child : c->children()) record(*child, maskDepth);
  }
}

}  // namespace rt
