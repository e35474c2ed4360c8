/*
 * Replays stored path commands into a Cairo context and answers bounds and hit questions from the
 * same replay. Both queries share one scratch context, so each clears the path before appending
 * its own and again when done.
 */
#include "runtime/cairo_path.h"

namespace rt {
namespace {

// A scratch context for geometry questions; paths are asked in their own space.
cairo_t* scratch() {
  // One pixel is enough: Cairo's extents and hit queries work on the geometry and ignore the
  // surface size.
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}

}  // namespace

// Adds to whatever path the context already holds; a caller wanting only this path must clear it
// first.
void appendCairoPath(cairo_t* cr, const GraphicsPath& path) {
  for (const auto& c : path.commands) {
    switch (c.op) {
      case PathCommand::Op::MoveTo: cairo_move_to(cr, c.p.x, c.p.y); break;
      case PathCommand::Op::LineTo:
        // A path that opens with a line starts at the origin. Without this, Cairo would treat the
        // line as a move and its first segment would be lost.
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, c.p.x, c.p.y);
        break;
      case PathCommand::Op::QuadTo: {
        // For example, from (0, 0) with control point (30, 60) to (60, 0), the cubic's control
        // points are (20, 40) and (40, 40).
        double x0 = 0, y0 = 0;
        if (cairo_has_current_point(cr)) {
          cairo_get_current_point(cr, &x0, &y0);
        } else {
          cairo_move_to(cr, 0, 0);
        }
        // The quadratic as the cubic with control points two thirds of the way to its own.
        cairo_curve_to(cr, x0 + 2.0 / 3 * (c.c1.x - x0), y0 + 2.0 / 3 * (c.c1.y - y0),
                       c.p.x + 2.0 / 3 * (c.c1.x - c.p.x), c.p.y + 2.0 / 3 * (c.c1.y - c.p.y),
                       c.p.x, c.p.y);
        break;
      }
      case PathCommand::Op::CubicTo:
        if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.p.x, c.p.y);
        break;
      case PathCommand::Op::Close: cairo_close_path(cr); break;
    }
  }
}

Rect cairoPathExtents(const GraphicsPath& path) {
  cairo_t* cr = scratch();
  cairo_new_path(cr);
  appendCairoPath(cr, path);
  double x0, y0, x1, y1;
  Rect r;
  if (path.fill.type != Fill::Type::None) {
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // Cairo reports two corners, while Rect takes a corner and a size.
    r = r.united({x0, y0, x1 - x0, y1 - y0});
  }
  if (path.stroke.width > 0) {
    cairo_set_line_width(cr, path.stroke.width);
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
    r = r.united({x0, y0, x1 - x0, y1 - y0});
  }
  cairo_new_path(cr);
  return r;
}

bool cairoPathHit(const GraphicsPath& path, Point p) {
  cairo_t* cr = scratch();
  cairo_new_path(cr);
  appendCairoPath(cr, path);
  // Under even-odd, a point inside two nested outlines counts as outside, so inner outlines act as
  // holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  bool hit = path.fill.type != Fill::Type::None && cairo_in_fill(cr, p.x, p.y);
  // The stroke is tested only when the fill misses, so an unfilled path can still be hit on its
  // line.
  if (!hit && path.stroke.width > 0) {
    cairo_set_line_width(cr, path.stroke.width);
    hit = cairo_in_stroke(cr, p.x, p.y);
  }
  cairo_new_path(cr);
  return hit;
}

}  // namespace rt
