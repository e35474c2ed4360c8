#pragma once
// Vector paths on Cairo, shared by drawing, bounds and hit tests so that all three agree.
#include <cairo.h>

#include "runtime/graphics.h"

namespace rt {

void appendCairoPath(cairo_t* cr, const GraphicsPath& path);
// Fill and stroke extents in the path's own space.
Rect cairoPathExtents(const GraphicsPath& path);
bool cairoPathHit(const GraphicsPath& path, Point p);

}  // namespace rt
