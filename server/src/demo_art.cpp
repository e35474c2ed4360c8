/*
 * Paints sample pictures with cairo and returns them as PNG bytes in a string. drawSweet picks a
 * scene by table name and passes one seeded number sequence through the background and then the
 * sweet, so the order of the steps shapes the result: an added draw shifts those after it. Later
 * shapes cover earlier ones. drawBanner paints a small titled strip, and drawNoise fills pixels
 * directly without a drawing context.
 */
#include "demo_art.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace gallery {

namespace {

struct Rgb {
  double r, g, b;
};
// Picked with variant % 6, so each palette of six must keep six entries, and variant must not be
// negative, as % would then give a negative index.
const Rgb kPastels[] = {{1.00, 0.82, 0.88}, {0.80, 0.92, 1.00}, {0.86, 1.00, 0.86}, {1.00, 0.95, 0.76},
                        {0.92, 0.85, 1.00}, {1.00, 0.88, 0.78}};
const Rgb kCreams[] = {{1.00, 0.62, 0.75}, {0.55, 0.80, 1.00}, {0.70, 0.92, 0.62}, {1.00, 0.85, 0.40},
                       {0.78, 0.62, 1.00}, {1.00, 0.70, 0.50}};
const Rgb kSprinkles[] = {{0.95, 0.25, 0.40}, {0.20, 0.65, 0.95}, {1.00, 0.80, 0.10}, {0.30, 0.80, 0.45},
                          {0.70, 0.35, 0.90}};

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Cairo calls this for successive chunks of the file; closure is the string that encode passes in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string encode(cairo_surface_t* s) {
  std::string out;
  if (cairo_surface_write_to_png_stream(s, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("PNG encoding failed");
  return out;
}

// A small deterministic pseudo-random sequence, so the demo pictures are always the same.
struct Lcg {
  unsigned v;
  double next() {
    v = v * 1103515245u + 12345u;
    // Bits 8 to 23 are used because the lowest bits of such a generator repeat quickly. The result
    // is at least 0 and below 1: from v = 17 the first is 11109 / 65536, about 0.17.
    return double((v >> 8) & 0xFFFF) / 65536.0;
  }
};

void sprinkles(cairo_t* cr, Lcg& rnd, double cx, double cy, double rx, double ry, int n) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  for (int i = 0; i < n; ++i) {
    // The square root spreads the points evenly over the ellipse; without it they would crowd the
    // centre. A draw of 0.25 gives 0.5, as a quarter of the area lies within half the radius.
    double a = rnd.next() * 2 * M_PI, d = std::sqrt(rnd.next());
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d, t = rnd.next() * M_PI;
    set(cr, kSprinkles[i % 5]);
    cairo_move_to(cr, x - 8 * std::cos(t), y - 8 * std::sin(t));
    cairo_line_to(cr, x + 8 * std::cos(t), y + 8 * std::sin(t));
    cairo_stroke(cr);
  }
}

void star(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up, alternate between tip and notch: with r
    // = 18 the notches lie 8.1 from the centre.
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

void background(cairo_t* cr, int w, int h, int variant, Lcg& rnd) {
  set(cr, kPastels[variant % 6]);
  cairo_paint(cr);
  for (int i = 0; i < 14; ++i) {  // polka dots
    set(cr, {1, 1, 1}, 0.55);
    cairo_arc(cr, rnd.next() * w, rnd.next() * h, 10 + rnd.next() * 22, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  set(cr, {1.0, 0.85, 0.2});
  for (int i = 0; i < 5; ++i) star(cr, rnd.next() * w, rnd.next() * h * 0.35, 12 + rnd.next() * 10);
}

void cupcake(cairo_t* cr, double w, double h, int variant, Lcg& rnd) {
  double cx = w / 2, base = h * 0.86, top = h * 0.58, cw = w * 0.62;
  set(cr, {0.95, 0.55, 0.35});  // paper cup with stripes
  cairo_move_to(cr, cx - cw / 2, top);
  cairo_line_to(cr, cx + cw / 2, top);
  cairo_line_to(cr, cx + cw * 0.38, base);
  cairo_line_to(cr, cx - cw * 0.38, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, {1, 1, 1}, 0.45);
  cairo_set_line_width(cr, 10);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, cx + i * cw / 8, top);
    // Four steps would reach the cup's edges, cw / 2 at the top and cw * 0.38 at the base, so
    // stripes -3 to 3 stay inside and lean with its sides.
    cairo_line_to(cr, cx + i * cw * 0.38 / 4, base);
    cairo_stroke(cr);
  }
  Rgb cream = kCreams[variant % 6];
  for (int layer = 0; layer < 3; ++layer) {  // swirls of cream
    double y = top - layer * h * 0.09, r = cw * (0.5 - layer * 0.12);
    set(cr, cream);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    // The path was fixed under the squashed scale, so the ellipse survives the restore and later
    // shapes are unaffected.
    cairo_restore(cr);
    cairo_fill(cr);
    set(cr, {1, 1, 1}, 0.35);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, y - r * 0.15);
    cairo_scale(cr, 1, 0.4);
    cairo_arc(cr, 0, 0, r * 0.35, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  sprinkles(cr, rnd, cx, top - h * 0.1, cw * 0.42, h * 0.1, 26);
  set(cr, {0.9, 0.1, 0.2});  // cherry
  cairo_arc(cr, cx, top - h * 0.29, w * 0.06, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, {0.35, 0.6, 0.2});
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, cx, top - h * 0.29 - w * 0.05);
  cairo_curve_to(cr, cx + 5, top - h * 0.36, cx + 25, top - h * 0.38, cx + 30, top - h * 0.39);
  cairo_stroke(cr);
}

void cake(cairo_t* cr, double w, double h, int variant, Lcg& rnd) {
  double cx = w / 2;
  Rgb cream = kCreams[variant % 6];
  double tiers[][3] = {{0.80, 0.86, 0.18}, {0.58, 0.66, 0.16}, {0.38, 0.49, 0.14}};  // width, bottom, height
  for (auto& t : tiers) {
    double tw = w * t[0], bottom = h * t[1], th = h * t[2];
    set(cr, {1.0, 0.97, 0.92});
    cairo_rectangle(cr, cx - tw / 2, bottom - th, tw, th);
    cairo_fill(cr);
    set(cr, cream);  // dripping icing
    cairo_move_to(cr, cx - tw / 2, bottom - th);
    for (int i = 0; i <= 8; ++i) {
      double x = cx - tw / 2 + tw * i / 8.0;
      // Nine points from edge to edge alternate between 0.2 and 0.45 of the tier's height, which
      // makes four drips.
      cairo_line_to(cr, x, bottom - th + (i % 2 ? th * 0.45 : th * 0.2));
    }
    cairo_line_to(cr, cx + tw / 2, bottom - th - 8);
    cairo_line_to(cr, cx - tw / 2, bottom - th - 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {  // berries
      set(cr, {0.92, 0.15, 0.3});
      cairo_arc(cr, cx - tw / 2 + tw * (i + 0.5) / 6, bottom - th - 10, 12, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  sprinkles(cr, rnd, cx, h * 0.62, w * 0.3, h * 0.2, 30);
  for (int i = 0; i < 3; ++i) {  // candles
    // The icing rises 8 above the top tier, whose upper edge is at 0.49 - 0.14 = 0.35 of the
    // height, so the candles stand on it.
    double x = cx + (i - 1) * w * 0.1, y = h * 0.35 - 8;
    set(cr, kSprinkles[(i + variant) % 5]);
    cairo_rectangle(cr, x - 7, y - 60, 14, 60);
    cairo_fill(cr);
    set(cr, {1.0, 0.75, 0.1});
    cairo_arc(cr, x, y - 72, 10, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void puffTower(cairo_t* cr, double w, double h, int variant, Lcg& rnd) {
  double cx = w / 2, r = w * 0.07;
  int rows = 7;
  for (int row = 0; row < rows; ++row) {
    int n = rows - row;
    double y = h * 0.86 - row * r * 1.6;
    for (int i = 0; i < n; ++i) {
      // Centres the row on cx; 2.0 keeps the halves, so two puffs sit at -0.5 and 0.5 steps. A
      // step of 1.9 radii lets neighbours overlap slightly.
      double x = cx + (i - (n - 1) / 2.0) * r * 1.9;
      set(cr, {0.93, 0.72, 0.42});
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_fill(cr);
      set(cr, {1, 1, 1}, 0.35);
      cairo_arc(cr, x - r * 0.3, y - r * 0.35, r * 0.35, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  set(cr, kCreams[variant % 6], 0.9);  // ribbon of chocolate
  cairo_set_line_width(cr, 10);
  cairo_move_to(cr, cx - w * 0.4, h * 0.84);
  // Swings right and left while narrowing: the first point is 0.345 of w from the centre, the
  // sixth 0.07.
  for (int i = 1; i <= 6; ++i)
    cairo_line_to(cr, cx + (i % 2 ? 1 : -1) * w * (0.4 - i * 0.055), h * 0.84 - i * h * 0.085);
  cairo_stroke(cr);
  sprinkles(cr, rnd, cx, h * 0.6, w * 0.25, h * 0.25, 30);
  set(cr, {1.0, 0.85, 0.2});
  star(cr, cx, h * 0.86 - rows * r * 1.6 - r, r * 1.2);
}

void chocolate(cairo_t* cr, double w, double h, int variant, Lcg& rnd) {
  double cx = w / 2, cy = h * 0.55, s = w * 0.36;
  // Only lays the path, so the caller sets a colour and fills it. Scaling about cx, cy nests the
  // three hearts; the smaller ones must come later to remain visible.
  auto heart = [&](double scale) {
    cairo_move_to(cr, cx, cy + s * scale);
    cairo_curve_to(cr, cx - s * 1.4 * scale, cy, cx - s * 0.9 * scale, cy - s * 1.1 * scale, cx, cy - s * 0.45 * scale);
    cairo_curve_to(cr, cx + s * 0.9 * scale, cy - s * 1.1 * scale, cx + s * 1.4 * scale, cy, cx, cy + s * scale);
    cairo_close_path(cr);
  };
  set(cr, {0.42, 0.24, 0.14});
  heart(1.0);
  cairo_fill(cr);
  set(cr, kCreams[variant % 6]);
  heart(0.8);
  cairo_fill(cr);
  set(cr, {0.55, 0.33, 0.2});
  heart(0.62);
  cairo_fill(cr);
  sprinkles(cr, rnd, cx, cy - s * 0.1, s * 0.45, s * 0.35, 22);
  set(cr, {1, 1, 1}, 0.4);
  cairo_arc(cr, cx - s * 0.45, cy - s * 0.45, s * 0.12, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

std::string drawSweet(const std::string& table, int variant, int width, int height) {
  // Draw at the app's size and scale down, so thumbnails look the same.
  double W = table == "alvetta" ? 540 : 768, H = table == "alvetta" ? 720 : 900;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, width / W, height / H);
  // The seed depends on variant alone, so a thumbnail and a full picture draw the same sequence:
  // variant 0 starts from 17, variant 1 from 7936.
  Lcg rnd{unsigned(variant * 7919 + 17)};
  background(cr, int(W), int(H), variant, rnd);
  // A table name that matches none of the three gets the chocolate heart.
  if (table == "alvetta") cupcake(cr, W, H, variant, rnd);
  else if (table == "brisomel") cake(cr, W, H, variant, rnd);
  else if (table == "corvanti") puffTower(cr, W, H, variant, rnd);
  else chocolate(cr, W, H, variant, rnd);
  cairo_destroy(cr);
  std::string png = encode(s);
  cairo_surface_destroy(s);
  return png;
}

std::string drawBanner(int variant) {
  const int w = 320, h = 100;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  Lcg rnd{unsigned(variant * 31 + 5)};
  set(cr, kCreams[variant % 6]);
  cairo_paint(cr);
  for (int i = 0; i < 12; ++i) {
    set(cr, {1, 1, 1}, 0.4);
    cairo_arc(cr, rnd.next() * w, rnd.next() * h, 4 + rnd.next() * 10, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  set(cr, {1, 1, 1});
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 30);
  const char* titles[] = {"Fetelune Cookies", "Fetelune Ice Cream", "Fetelune Parfait"};
  cairo_move_to(cr, 18, 48);
  // Titles repeat after three variants and background colours after six, so 0 and 3 share a title
  // but not a colour.
  cairo_show_text(cr, titles[variant % 3]);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, 18, 78);
  cairo_show_text(cr, "more sweets to make!");
  set(cr, {1.0, 0.85, 0.2});
  star(cr, 290, 70, 18);
  cairo_destroy(cr);
  std::string png = encode(s);
  cairo_surface_destroy(s);
  return png;
}

// Random pixels hardly compress, so the PNG stays near 3 bytes a pixel: 100 by 100 gives about
// 30000 bytes. The same seed gives the same pixels.
std::string drawNoise(int width, int height, unsigned seed) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
  // or it may work with stale contents.
  cairo_surface_flush(s);
  unsigned char* px = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::mt19937 rnd(seed);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(px + y * stride);
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | (rnd() & 0xFFFFFF);
  }
  cairo_surface_mark_dirty(s);
  std::string png = encode(s);
  cairo_surface_destroy(s);
  return png;
}

}  // namespace gallery
