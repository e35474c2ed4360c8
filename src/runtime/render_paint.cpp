#include "runtime/render_paint.h"

#include <algorithm>
#include <cmath>

#include "runtime/cairo_path.h"

namespace rt {

void setSourceArgb(cairo_t* cr, std::uint32_t argb, double alpha) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0,
                        (argb & 255) / 255.0, (argb >> 24) / 255.0 * alpha);
}

namespace {

void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops, double alpha) {
  for (const auto& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.ratio, ((s.argb >> 16) & 255) / 255.0,
                                      ((s.argb >> 8) & 255) / 255.0, (s.argb & 255) / 255.0,
                                      (s.argb >> 24) / 255.0 * alpha);
}

// Sets the fill's source; false when there is nothing to fill with.
bool setFill(cairo_t* cr, const Fill& f, double alpha) {
  cairo_pattern_t* p = nullptr;
  switch (f.type) {
    case Fill::Type::None: return false;
    case Fill::Type::Solid: setSourceArgb(cr, f.argb, alpha); return true;
    case Fill::Type::Linear: p = cairo_pattern_create_linear(f.from.x, f.from.y, f.to.x, f.to.y); break;
    case Fill::Type::Radial:
      p = cairo_pattern_create_radial(f.centre.x, f.centre.y, 0, f.centre.x, f.centre.y, f.radius);
      break;
  }
  addStops(p, f.stops, alpha);
  // Beyond the last stop the end colours continue, as editors draw gradients.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  return true;
}

}  // namespace

bool paintsOnce(const Graphics& g) {
  const auto& paths = g.paths();
  if (paths.size() > 1) return false;
  return paths.empty() || paths[0].fill.type == Fill::Type::None || paths[0].stroke.width <= 0;
}

void paintGraphics(cairo_t* cr, const Graphics& g, double alpha) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& path : g.paths()) {
    cairo_new_path(cr);
    appendCairoPath(cr, path);
    bool stroke = path.stroke.width > 0 && (path.stroke.argb >> 24) != 0;
    if (setFill(cr, path.fill, alpha)) {
      if (stroke) cairo_fill_preserve(cr); else cairo_fill(cr);
    }
    if (stroke) {
      cairo_set_line_width(cr, path.stroke.width);
      setSourceArgb(cr, path.stroke.argb, alpha);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

PixelSurface::PixelSurface(const BitmapData& data)
    : surface_(cairo_image_surface_create_for_data(
          // Cairo only reads a source surface; the same wrapper serves targets that it writes.
          reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.pixels())),
          CAIRO_FORMAT_ARGB32, data.width(), data.height(), data.stride())) {}

PixelSurface::~PixelSurface() {
  // Finishing detaches the pixels before their owner may free them.
  cairo_surface_finish(surface_);
  cairo_surface_destroy(surface_);
}

void paintBitmap(cairo_t* cr, const BitmapData& data, double alpha, bool smoothing) {
  if (data.width() == 0 || data.height() == 0) return;
  PixelSurface surface(data);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr);
  cairo_pattern_set_filter(source, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0) {
    // Turned: Cairo composites a turned source many times faster as a paint bounded by the
    // image than as a filled rectangle; smoothing softens the edges as it samples past them.
    // A whole-pixel box (as fast as no clip) keeps a magnified bitmap's soft edge to one pixel
    // beyond its bounds.
    double xs[4] = {0, double(data.width()), 0, double(data.width())};
    double ys[4] = {0, 0, double(data.height()), double(data.height())};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    auto [x0, x1] = std::minmax_element(xs, xs + 4);
    auto [y0, y1] = std::minmax_element(ys, ys + 4);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(*x0) - 1, std::floor(*y0) - 1, std::ceil(*x1) - std::floor(*x0) + 2,
                    std::ceil(*y1) - std::floor(*y0) + 2);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  } else {
    // Upright: edge pixels continue outwards so that a smoothed bitmap keeps crisp edges, and
    // the rectangle bounds the drawing.
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, data.width(), data.height());
    if (alpha >= 1) {
      cairo_fill(cr);
    } else {
      cairo_save(cr);
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
    }
  }
  // Let go of the pattern (and so of the pixels) now.
  cairo_set_source_rgb(cr, 0, 0, 0);
}

}  // namespace rt
