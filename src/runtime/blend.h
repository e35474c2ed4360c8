#pragma once
// The overlay blend, computed exactly on premultiplied pixels. Cairo's own overlay runs over its
// whole clip; this one visits only the drawn pixels, and BitmapData::draw and the renderer both
// composite overlay layers through it.
#include <cstdint>

#include "runtime/bitmap_data.h"
#include "runtime/geom.h"

namespace rt {

// One premultiplied source pixel over one premultiplied target pixel: the image editors'
// overlay (the target's colour decides between multiply and screen of the source's), weighted
// by the source's alpha, the target showing through where the source is transparent and the
// source where the target is.
std::uint32_t overlayPixel(std::uint32_t src, std::uint32_t dst);

// Composites sourceRect of source onto target at destPoint (rounded to whole pixels) with the
// overlay blend, each source pixel's alpha first multiplied by alpha. Parts outside either
// bitmap are left out; source may be target.
void overlayComposite(const BitmapData& source, const Rect& sourceRect, BitmapData& target,
                      Point destPoint, double alpha = 1);

}  // namespace rt
