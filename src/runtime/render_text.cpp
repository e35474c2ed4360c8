// Text of TextFields with Pango. Layouts are kept per field and made again only when what they
// depend on (text, format, box, line mode) changes: laying out is most of the cost of text.
#include <pango/pangocairo.h>

#include <memory>
#include <unordered_map>

#include "runtime/render_paint.h"

namespace rt {
namespace {

// Space between the box and its text, as input fields in editors leave it.
constexpr double GUTTER = 2;
// Layouts kept before the cache starts over; far more than one screen shows.
constexpr std::size_t MAX_CACHED = 512;

struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};

struct LayoutKey {
  std::string text;
  TextFormat format;
  double width, height;
  bool multiline;

  static LayoutKey of(const TextField& f) {
    return {f.text(), f.format(), f.boxWidth(), f.boxHeight(), f.multiline()};
  }
  bool operator==(const LayoutKey& o) const {
    return text == o.text && format.font == o.format.font && format.size == o.format.size &&
           format.bold == o.format.bold && format.align == o.format.align && width == o.width &&
           height == o.height && multiline == o.multiline;
  }
};

struct CachedLayout {
  LayoutKey key;
  std::unique_ptr<PangoLayout, GObjectUnref> layout;
  double offsetX = 0;  // where a line-mode layout starts to honour the alignment
};

// One context for every layout: unhinted metrics, so that text measures the same at every scale
// and position it is later drawn at.
PangoContext* textContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    return c;
  }();
  return context;
}

PangoAlignment pangoAlignment(TextAlign a) {
  switch (a) {
    case TextAlign::Center: return PANGO_ALIGN_CENTER;
    case TextAlign::Right: return PANGO_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

void layOut(CachedLayout& c) {
  const LayoutKey& k = c.key;
  c.layout.reset(pango_layout_new(textContext()));
  PangoLayout* layout = c.layout.get();
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, k.format.font.c_str());
  pango_font_description_set_absolute_size(desc, k.format.size * PANGO_SCALE);
  pango_font_description_set_weight(desc, k.format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, k.text.data(), int(k.text.size()));
  pango_layout_set_alignment(layout, pangoAlignment(k.format.align));
  double inner = std::max(0.0, k.width - 2 * GUTTER);
  c.offsetX = GUTTER;
  if (k.multiline) {
    // Words wrap at the box; a word longer than a line breaks between characters.
    pango_layout_set_width(layout, int(inner * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    return;
  }
  // One line per paragraph, never wrapped: the text block is placed in the box by hand.
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  if (k.format.align == TextAlign::Center) c.offsetX += (inner - logical.width) / 2;
  if (k.format.align == TextAlign::Right) c.offsetX += inner - logical.width;
}

const CachedLayout& layoutFor(const TextField& field) {
  static std::unordered_map<const TextField*, CachedLayout> cache;
  // Entries are checked against the field's content, so one left by a field that is gone and
  // whose address came back is only reused when it shows exactly the same thing.
  auto it = cache.find(&field);
  LayoutKey key = LayoutKey::of(field);
  if (it != cache.end() && it->second.key == key) return it->second;
  if (it == cache.end() && cache.size() >= MAX_CACHED) cache.clear();
  CachedLayout& c = cache[&field];
  c.key = std::move(key);
  layOut(c);
  return c;
}

}  // namespace

std::string textKey(const TextField& field) {
  const TextFormat& f = field.format();
  std::string key = "t";
  for (double v : {f.size, field.boxWidth(), field.boxHeight()})
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
  key += char(f.align);
  key += char(f.bold);
  key += char(field.multiline());
  key.append(reinterpret_cast<const char*>(&f.color), sizeof f.color);
  // Lengths first, so that no two (font, text) pairs make the same key.
  key += std::to_string(f.font.size()) + ":" + f.font + std::to_string(field.text().size()) + ":";
  key += field.text();
  return key;
}

void paintText(cairo_t* cr, const TextField& field, double alpha) {
  if (field.text().empty() || field.boxWidth() <= 0 || field.boxHeight() <= 0) return;
  const CachedLayout& c = layoutFor(field);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
  cairo_clip(cr);
  setSourceArgb(cr, field.format().color, alpha);
  cairo_move_to(cr, c.offsetX, GUTTER);
  pango_cairo_show_layout(cr, c.layout.get());
  cairo_restore(cr);
}

}  // namespace rt
